#pragma once

#include "core/effect_dialog.h"
#include "settings/dialog_values.h"

#include <QPoint>
#include <array>
#include <memory>

class ChoicePicture;
class ClickLabel;
class ColorChooser;
class QLabel;
class QPushButton;
class QScrollBar;
class UrlOpener;
struct AppState;
struct WindowPictures;

// The desktop services the settings dialog asks; tests give their own, empty ones are the
// desktop's.
struct SettingsDialogServices {
    ColorChooser *colors = nullptr;
    UrlOpener *urls = nullptr;
};

// The settings dialog: every setting as a scroll bar, option group, tick box or colour button,
// written to the settings file and into memory when the person accepts.
//
//   +- Pic_A -------------------------------------------------------------+
//   | Pic_B(0) 画像のｻｲｽﾞと表示可能枚数（行・画面）                        |
//   |                          ｻｲｽﾞ       表示枚数          Max              |
//   |  ［ 一覧表 ］                                                          |
//   |  [<---- HS(0) ---->]      96  [←]   10 (行)         70 （画面）       |
//   |  ［ ﾄｯﾌﾟ画像からの一覧表 ］                                            |
//   |  [<---- HS(1) ---->]     128  [←]    7 (行)         35 （画面）       |
//   +----------------------------------+----------------------------------+
//   | Pic_B(1) 一覧表の表示枚数          | Pic_B(2) ﾄｯﾌﾟ画像表示後のｱｸｼｮﾝ ...  |
//   |  o全部  o画面内  o任意             |  o一覧表                            |
//   |  [<- HS_Maisu_Max ->]  10 枚       |  （ｽﾗｲﾄﾞｼｮｰ） ==>  o自動  o手動      |
//   +----------------------------------+----------------------------------+
//   | Pic_B(3) ｽﾗｲﾄﾞｼｮｰ自動              | Pic_B(4) ｽﾗｲﾄﾞｼｮｰ手動               |
//   |  画像のｲﾝﾀｰﾊﾞﾙ                      |  ｻﾑﾈｲﾙ表示を  oする  oしない         |
//   |  [<--- HS_Fast --->]   1 秒        |  画像のｻｲｽﾞ [<- HS_Pre_Size ->] 128  |
//   |                                    |  表示位置     o左    o右             |
//   +----------------------------------+----------------------------------+
//   | Pic_B(5) 色の指定                  | Pic_B(6) ﾌｫﾙﾀﾞのﾄﾞﾗｯｸﾞ＆ﾄﾞﾛｯﾌﾟ      |
//   |  [背景...] [sample] [文字...] [sample] |  o一覧表  oﾄｯﾌﾟ画像                |
//   +----------------------------------+----------------------------------+
//   | Pic_B(7) ﾌｧｲﾙの種類（拡張子）      | Pic_B(8)      [ 設定 ]  [ ｷｬﾝｾﾙ ]   |
//   |  □bmp  □gif  □jpg                  |                                      |
//   +----------------------------------+----------------------------------+
//   | Pic_B(9) credit ... Ver.2.1.0          lbl_URL                         |
//   +---------------------------------------------------------------------+
class Lumora_Pro11 : public EffectDialog {
    Q_OBJECT

public:
    Lumora_Pro11(AppState &state, QWidget *parent = nullptr, SettingsDialogServices services = {});
    ~Lumora_Pro11() override;

    // The values the controls hold now, as OK would write them.
    DialogValues currentValues() const;

    QWidget *Pic_A = nullptr;
    std::array<QWidget *, 10> Pic_B{};

    std::array<QScrollBar *, 2> HS{};
    std::array<QLabel *, 2> LBL_Size{};
    std::array<QLabel *, 2> lbl_Disp{};
    std::array<QLabel *, 2> lbl_scr_max{};
    std::array<QPushButton *, 2> Cmd_Dis{};

    std::array<ChoicePicture *, 3> Maisu_limit{};
    std::array<ClickLabel *, 3> lbl_Maisu_limit{};
    QScrollBar *HS_Maisu_Max = nullptr;
    QLabel *lbl_Maisu_Max = nullptr;

    std::array<ChoicePicture *, 3> Disp{};
    std::array<ClickLabel *, 3> lbl_DispA{};

    QScrollBar *HS_Fast = nullptr;
    QLabel *LBL_TM = nullptr;

    std::array<ChoicePicture *, 2> D_Pre{};
    std::array<ClickLabel *, 2> lbl_D_Pre{};
    QScrollBar *HS_Pre_Size = nullptr;
    QLabel *LBL_Pre_Size = nullptr;
    std::array<ChoicePicture *, 2> pre{};
    std::array<ClickLabel *, 2> lbl_pre{};

    std::array<QPushButton *, 2> CMD_Color{};
    std::array<QLabel *, 2> LBL_Color{};

    std::array<ChoicePicture *, 2> drag{};
    std::array<ClickLabel *, 2> lbl_drag{};

    std::array<ChoicePicture *, 3> Chk_F_Kind{};
    std::array<ClickLabel *, 3> lbl_Chk_F_Kind{};

    QPushButton *CMD_OK = nullptr;
    QPushButton *CMD_CAN = nullptr;
    QLabel *lbl_Credit = nullptr;
    ClickLabel *lbl_URL = nullptr;

    // What the controls do, named as their handlers are.
    void HS_Change(int r);
    void HS_Scroll(int r);
    void Cmd_Dis_Click(int r);
    void Maisu_limit_Click(int i);
    void Disp_Click(int i);
    void drag_Click(int i);
    void D_Pre_Click(int i);
    void pre_Click(int i);
    void Chk_F_Kind_Click(int i);
    void CMD_Color_Click(int i);
    void lbl_URL_MouseDown();
    void CMD_OK_Click();
    void CMD_CAN_Click();

private:
    // The panels and their controls, one function a panel or two.
    void buildControls();
    void buildSizePanel(QWidget *sizes);
    void buildPagingPanel(QWidget *paging, const WindowPictures &pictures);
    void buildShowPanels(QWidget *action, QWidget *automatic, QWidget *manual,
                         const WindowPictures &pictures);
    void buildColourPanel(QWidget *colors);
    void buildFilePanels(QWidget *drop, QWidget *kinds, const WindowPictures &pictures);
    void buildCredit(QWidget *credit);
    void connectControls();
    void Form_Load();
    void showSizeRow(int r, bool whole);
    void setSampleColor(int i, int32_t ref);

    AppState &state_;
    std::unique_ptr<ColorChooser> desktopColors_;
    std::unique_ptr<UrlOpener> desktopUrls_;
    SettingsDialogServices services_;
    DialogValues working_; // the option groups' and tick boxes' values
};
