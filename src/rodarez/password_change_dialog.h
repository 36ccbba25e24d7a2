#pragma once

#include "core/effect_dialog.h"

#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
struct AppState;
struct WindowPictures;

// The change / delete dialog, opened modally by the protect manager while a password is
// registered. Both commands ask for the current password first. Frameless, with its own
// heading plate.
//
//   +-Pic_C---------------------------------------+
//   | [Img_T/lbl(0)] +-Pic_K--------------------+ |
//   |                | 現在のﾊﾟｽﾜｰﾄﾞ            | |
//   |                |  [Pass_W_Old          ]  | |
//   |                | 新しいﾊﾟｽﾜｰﾄﾞ            | |
//   |                |  [Pass_W_New1         ]  | |
//   |                | 新しいﾊﾟｽﾜｰﾄﾞの確認入力  | |
//   |                |  [Pass_W_New2         ]  | |
//   |                +--------------------------+ |
//   | [ 削除  ]      [  変更  ]   [ ｷｬﾝｾﾙ ]       |
//   +---------------------------------------------+
class Lumora_Pro_H : public EffectDialog {
    Q_OBJECT

public:
    // passwordButton is the manager's password button, whose caption follows a deletion.
    Lumora_Pro_H(AppState &state, const WindowPictures &pictures, QPushButton *passwordButton,
                 QWidget *parent = nullptr);

    QFrame *Pic_C = nullptr;
    QLabel *Img_T = nullptr;
    std::array<QLabel *, 4> lbl{};
    QFrame *Pic_K = nullptr;
    QLineEdit *Pass_W_Old = nullptr;
    QLineEdit *Pass_W_New1 = nullptr;
    QLineEdit *Pass_W_New2 = nullptr;
    QPushButton *Cmd_Del = nullptr;
    QPushButton *Cmd_OK = nullptr;
    QPushButton *Cmd_Can = nullptr;

private:
    void Form_Load(const WindowPictures &pictures);
    // Shows the message of the first rule the current password breaks; true when it passes.
    bool currentPasswordPasses();
    void Cmd_OK_Click();
    void Cmd_Del_Click();

    AppState &state_;
    QPushButton *passwordButton_;
};
