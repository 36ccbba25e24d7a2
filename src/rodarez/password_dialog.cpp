/*
 * One dialog serves two jobs, chosen by state_.PasswordCheckMode when it is built. It either
 * checks a typed password against the stored one, setting PasswordAccepted, or registers a new one
 * through SaveTypedPassword. It has no heading plate of its own beyond the panel's, and it draws
 * its own raised border in paintEvent. The controls sit at fixed pixel offsets inside two textured
 * panels. Only a successful check or save accepts; each other case shows a message and keeps the
 * dialog open.
 */
#include "rodarez/password_dialog.h"

#include "core/app_state.h"
#include "core/dialog_parts.h"
#include "core/window_pictures.h"
#include "rodarez/password_state.h"
#include "rodarez/password_store.h"
#include "rodarez/rodarez_message.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QtWidgets/qdrawutil.h>

namespace {

constexpr QRect kPanel(0, 0, 321, 97);
// The window's own raised border around the panel, on each side.
constexpr int kBorder = 4;
constexpr QRect kPlate(8, 8, 97, 22);
constexpr QRect kTitle(8, 12, 97, 17);
constexpr QRect kInnerPanel(112, 8, 197, 45);
constexpr QRect kEntry(8, 12, 177, 19);
constexpr QRect kOk(112, 64, 97, 21);
constexpr QRect kCancel(212, 64, 97, 21);

} // namespace

Lumora_Pro_P::Lumora_Pro_P(AppState &state, const WindowPictures &pictures,
                           QPushButton *passwordButton, QWidget *parent)
    : EffectDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), state_(state),
      passwordButton_(passwordButton) {
    Form_Load(pictures);
}

void Lumora_Pro_P::Form_Load(const WindowPictures &pictures) {
    // The window is the panel plus the border on each side, so 321×97 becomes 329×105.
    const QSize outer = kPanel.size() + QSize(2 * kBorder, 2 * kBorder);
    setFixedSize(outer);
    CentreOnScreen(*this, state_, outer);

    // The panel is shifted in by kBorder, leaving a four-pixel band where paintEvent's border
    // shows.
    Pic_C = MakeTexturedPanel(this, kPanel.translated(kBorder, kBorder), pictures.texture, false);
    Pic_K = MakeTexturedPanel(Pic_C, kInnerPanel, pictures.texture, true);
    Img_T = MakePlate(Pic_C, kPlate, pictures.headingPlate);
    // The title is fixed at construction and does not follow later changes to the mode.
    lbl_a = MakeLabel(Pic_C, kTitle,
                      state_.PasswordCheckMode ? QStringLiteral("ﾊﾟｽﾜｰﾄﾞﾁｪｯｸ")
                                               : QStringLiteral("ﾊﾟｽﾜｰﾄﾞの登録"));
    lbl_a->setAlignment(Qt::AlignCenter);
    Pass_W = MakePasswordEntry(Pic_K, kEntry);
    Cmd_OK = MakeButton(Pic_C, kOk, QStringLiteral("OK"), pictures.handPointer);
    Cmd_Can = MakeButton(Pic_C, kCancel, QStringLiteral("ｷｬﾝｾﾙ"), pictures.handPointer);
    Cmd_OK->setDefault(true);
    setTabOrder(Pass_W, Cmd_OK);
    setTabOrder(Cmd_OK, Cmd_Can);
    Pass_W->setFocus();

    connect(Cmd_OK, &QPushButton::clicked, this, &Lumora_Pro_P::Cmd_OK_Click);
    connect(Cmd_Can, &QPushButton::clicked, this, &QDialog::reject);
}

void Lumora_Pro_P::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // A raised panel is drawn over the whole window. The child panel covers its inside, so only
    // the outer band stays visible.
    qDrawWinPanel(&painter, rect(), palette(), false);
}

void Lumora_Pro_P::Cmd_OK_Click() {
    // An empty entry is rejected in both modes before any file is read.
    if (Pass_W->text().isEmpty()) {
        ShowRodarezMessage(this, QStringLiteral("ﾊﾟｽﾜｰﾄﾞを入力してください。"));
        return;
    }
    if (state_.PasswordCheckMode)
        checkPassword();
    else
        registerPassword();
}

void Lumora_Pro_P::checkPassword() {
    if (!MatchesStoredPassword(Pass_W->text())) {
        ShowRodarezMessage(this, QStringLiteral("ﾊﾟｽﾜｰﾄﾞが違います。"));
        return;
    }
    // PasswordAccepted is set on the shared state before accept, and only after a match.
    state_.PasswordAccepted = true;
    accept();
}

void Lumora_Pro_P::registerPassword() {
    // The dialog stays open when saving reports failure.
    if (SaveTypedPassword(this, state_, passwordButton_, Pass_W->text()))
        accept();
}
