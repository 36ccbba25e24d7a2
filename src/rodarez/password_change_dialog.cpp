/*
 * Builds the change and delete dialog at fixed pixel positions inside two textured panels and
 * handles its commands. Both commands first call currentPasswordPasses, which checks the typed
 * current password against the stored one. Change then checks the two new entries and saves
 * through SaveTypedPassword. Delete removes the password file and refreshes the shared state and
 * the manager's button. The dialog accepts only on success. Otherwise it shows one message and
 * stays open with the entries unchanged.
 */
#include "rodarez/password_change_dialog.h"

#include "core/app_state.h"
#include "core/dialog_parts.h"
#include "core/window_pictures.h"
#include "platform/config_paths.h"
#include "rodarez/password_state.h"
#include "rodarez/password_store.h"
#include "rodarez/rodarez_message.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// kOldCaption to kConfirmEntry are offsets inside the inner panel. The rest are offsets inside the
// outer panel, which fills the window.
constexpr QRect kPanel(0, 0, 321, 181);
constexpr QRect kPlate(8, 8, 97, 22);
constexpr QRect kTitle(8, 12, 97, 17);
constexpr QRect kInnerPanel(112, 8, 197, 133);
constexpr QRect kOldCaption(8, 8, 83, 13);
constexpr QRect kOldEntry(12, 24, 173, 19);
constexpr QRect kNewCaption(8, 48, 79, 13);
constexpr QRect kNewEntry(12, 64, 173, 19);
constexpr QRect kConfirmCaption(8, 88, 144, 13);
constexpr QRect kConfirmEntry(12, 104, 173, 19);
constexpr QRect kDelete(8, 148, 101, 21);
constexpr QRect kChange(112, 148, 97, 21);
constexpr QRect kCancel(212, 148, 97, 21);

} // namespace

Lumora_Pro_H::Lumora_Pro_H(AppState &state, const WindowPictures &pictures,
                           QPushButton *passwordButton, QWidget *parent)
    : EffectDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), state_(state),
      passwordButton_(passwordButton) {
    // The dialog is fully built here, before any caller can show it.
    Form_Load(pictures);
}

void Lumora_Pro_H::Form_Load(const WindowPictures &pictures) {
    // The panel is the whole window; its raised edge is the window's border.
    setFixedSize(kPanel.size());
    CentreOnScreen(*this, state_, kPanel.size());

    Pic_C = MakeTexturedPanel(this, kPanel, pictures.texture, false);
    Pic_C->setLineWidth(2);
    // The inner panel is a child of the outer one, so its entries and captions move with it.
    Pic_K = MakeTexturedPanel(Pic_C, kInnerPanel, pictures.texture, true);
    Img_T = MakePlate(Pic_C, kPlate, pictures.headingPlate);
    // The lbl indices do not follow the layout: 0 is the title, 2 the current caption, 1 the new
    // caption and 3 the confirmation caption.
    lbl[0] = MakeLabel(Pic_C, kTitle, QStringLiteral("ﾊﾟｽﾜｰﾄﾞの変更"));
    lbl[0]->setAlignment(Qt::AlignCenter);
    lbl[2] = MakeLabel(Pic_K, kOldCaption, QStringLiteral("現在のﾊﾟｽﾜｰﾄﾞ"));
    Pass_W_Old = MakePasswordEntry(Pic_K, kOldEntry);
    lbl[1] = MakeLabel(Pic_K, kNewCaption, QStringLiteral("新しいﾊﾟｽﾜｰﾄﾞ"));
    Pass_W_New1 = MakePasswordEntry(Pic_K, kNewEntry);
    lbl[3] = MakeLabel(Pic_K, kConfirmCaption, QStringLiteral("新しいﾊﾟｽﾜｰﾄﾞの確認入力"));
    Pass_W_New2 = MakePasswordEntry(Pic_K, kConfirmEntry);
    // Delete keeps the dialog's own cursor, while the other two buttons get the hand pointer.
    Cmd_Del = MakeButton(Pic_C, kDelete, QStringLiteral("削除"), cursor());
    Cmd_OK = MakeButton(Pic_C, kChange, QStringLiteral("変更"), pictures.handPointer);
    Cmd_Can = MakeButton(Pic_C, kCancel, QStringLiteral("ｷｬﾝｾﾙ"), pictures.handPointer);
    // Enter in any entry triggers change, not delete.
    Cmd_OK->setDefault(true);
    // Tab goes down the entries, then left to right along the buttons.
    setTabOrder(Pass_W_Old, Pass_W_New1);
    setTabOrder(Pass_W_New1, Pass_W_New2);
    setTabOrder(Pass_W_New2, Cmd_Del);
    setTabOrder(Cmd_Del, Cmd_OK);
    setTabOrder(Cmd_OK, Cmd_Can);
    Pass_W_Old->setFocus();

    connect(Cmd_OK, &QPushButton::clicked, this, &Lumora_Pro_H::Cmd_OK_Click);
    connect(Cmd_Del, &QPushButton::clicked, this, &Lumora_Pro_H::Cmd_Del_Click);
    // Cancel only rejects, so nothing is checked or stored.
    connect(Cmd_Can, &QPushButton::clicked, this, &QDialog::reject);
}

bool Lumora_Pro_H::currentPasswordPasses() {
    // An empty entry is caught before the password file is read.
    if (Pass_W_Old->text().isEmpty()) {
        ShowRodarezMessage(this, QStringLiteral("現在のﾊﾟｽﾜｰﾄﾞを入力してください。"));
        return false;
    }
    // A password file that cannot be read (deleted or locked meanwhile) counts as a mismatch.
    if (!MatchesStoredPassword(Pass_W_Old->text())) {
        ShowRodarezMessage(this, QStringLiteral("現在のﾊﾟｽﾜｰﾄﾞが違います。"));
        return false;
    }
    return true;
}

void Lumora_Pro_H::Cmd_OK_Click() {
    if (!currentPasswordPasses())
        return;
    // Checks run in order: new entry empty, confirmation empty, then mismatch. Only the first
    // failure is reported.
    const QString newPassword = Pass_W_New1->text();
    if (newPassword.isEmpty()) {
        ShowRodarezMessage(this, QStringLiteral("新ﾊﾟｽﾜｰﾄﾞを入力してください。"));
        return;
    }
    if (Pass_W_New2->text().isEmpty()) {
        ShowRodarezMessage(this, QStringLiteral("確認入力を入力してください。"));
        return;
    }
    if (newPassword != Pass_W_New2->text()) {
        ShowRodarezMessage(this, QStringLiteral("新ﾊﾟｽﾜｰﾄﾞが確認入力と違います。"));
        return;
    }
    // The dialog stays open when saving reports failure.
    if (SaveTypedPassword(this, state_, passwordButton_, newPassword))
        accept();
}

void Lumora_Pro_H::Cmd_Del_Click() {
    if (!currentPasswordPasses())
        return;
    const bool deleted = DeleteStoredPassword(PasswordFilePath());
    // This runs whether or not deletion succeeded, so the state and button are refreshed even
    // after a failure.
    RefreshPasswordState(state_, passwordButton_);
    if (!deleted) {
        // On failure the dialog stays open, so the user can retry or cancel.
        ShowRodarezMessage(this, PasswordFileFailedMessage());
        return;
    }
    accept();
}
