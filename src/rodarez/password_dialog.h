#pragma once

#include "core/effect_dialog.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
struct AppState;
struct WindowPictures;

// The password dialog, opened modally by the protect manager in one of two modes chosen by
// PasswordCheckMode: registration (store a first password) or check (PasswordAccepted is set when
// the typed password is the stored one). Frameless, with its own heading plate.
//
//   +-Pic_C---------------------------------------+
//   | [Img_T/lbl_a]  +-Pic_K--------------------+ |
//   |                | [Pass_W ***           ]  | |
//   |                +--------------------------+ |
//   |                [   OK   ]   [ ｷｬﾝｾﾙ ]        |
//   +---------------------------------------------+
class Lumora_Pro_P : public EffectDialog {
    Q_OBJECT

public:
    // passwordButton is the manager's password button, whose caption follows a registration.
    Lumora_Pro_P(AppState &state, const WindowPictures &pictures, QPushButton *passwordButton,
                 QWidget *parent = nullptr);

    QFrame *Pic_C = nullptr;
    QLabel *Img_T = nullptr;
    QLabel *lbl_a = nullptr;
    QFrame *Pic_K = nullptr;
    QLineEdit *Pass_W = nullptr;
    QPushButton *Cmd_OK = nullptr;
    QPushButton *Cmd_Can = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void Form_Load(const WindowPictures &pictures);
    void Cmd_OK_Click();
    void checkPassword();
    void registerPassword();

    AppState &state_;
    QPushButton *passwordButton_;
};
