/*
 * Runs the settings dialog. The constructor supplies desktop colour and URL services when none are
 * given, builds the controls, wires their signals and loads values from AppState. Scroll bars hold
 * their own values, while option groups and tick boxes write into working_; currentValues merges
 * the two, reading colours back from the sample labels. OK hands that merge to AcceptDialogValues.
 * Cancel writes nothing, but the opening bounds applied at load stay in state.
 */
#include "settings/settings_dialog.h"

#include "core/app_state.h"
#include "core/color_ref.h"
#include "core/dialog_parts.h"
#include "core/grid_layout.h"
#include "platform/color_chooser.h"
#include "platform/readme_location.h"
#include "platform/url_opener.h"
#include "settings/click_label.h"
#include "settings/dialog_rules.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QUrl>
#include <algorithm>

namespace {

void SetRange(QScrollBar *bar, const BarRange &range) {
    // The small step is the arrow step and the large step is the page step.
    bar->setRange(range.minimum, range.maximum);
    bar->setSingleStep(range.smallStep);
    bar->setPageStep(range.largeStep);
}

// Option i of a group shows the selected picture, the others the unselected one.
template <size_t N> void ShowSelected(const std::array<ChoicePicture *, N> &group, int i) {
    // An index outside 0..N-1, such as -1, turns every option of the group off.
    for (int k = 0; k < int(N); ++k)
        group[k]->setOn(k == i);
}

} // namespace

Lumora_Pro11::Lumora_Pro11(AppState &state, QWidget *parent, SettingsDialogServices services)
    : EffectDialog(parent), state_(state), services_(services) {
    if (!services_.colors) {
        // The fallback is owned by the dialog, so services_.colors stays valid for the dialog's
        // whole life.
        desktopColors_ = std::make_unique<SystemColorChooser>();
        services_.colors = desktopColors_.get();
    }
    if (!services_.urls) {
        desktopUrls_ = std::make_unique<SystemUrlOpener>();
        services_.urls = desktopUrls_.get();
    }
    setWindowTitle(QStringLiteral("Lumora_Proの設定"));
    // A fixed dialog: a caption with the close box only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    // Controls must exist before they are connected. Form_Load runs after the connections, so
    // setting bar values there also fires the label updates.
    buildControls();
    connectControls();
    Form_Load();
}

Lumora_Pro11::~Lumora_Pro11() = default;

void Lumora_Pro11::connectControls() {
    for (int r = 0; r < 2; ++r) {
        connect(HS[r], &QScrollBar::valueChanged, this,
                [this, r] { HS[r]->isSliderDown() ? HS_Scroll(r) : HS_Change(r); });
        // A drag ends here with the full refresh, since the moves during the drag took the partial
        // path.
        connect(HS[r], &QScrollBar::sliderReleased, this, [this, r] { HS_Change(r); });
        connect(Cmd_Dis[r], &QPushButton::clicked, this, [this, r] { Cmd_Dis_Click(r); });
    }
    // The option picture and its caption call the same member handler with the option's index.
    const auto connectGroup = [this](const auto &pictures, const auto &captions, auto handler) {
        for (int i = 0; i < int(pictures.size()); ++i) {
            connect(pictures[i], &ClickLabel::clicked, this,
                    [this, handler, i] { (this->*handler)(i); });
            connect(captions[i], &ClickLabel::clicked, this,
                    [this, handler, i] { (this->*handler)(i); });
        }
    };
    connectGroup(Maisu_limit, lbl_Maisu_limit, &Lumora_Pro11::Maisu_limit_Click);
    connectGroup(Disp, lbl_DispA, &Lumora_Pro11::Disp_Click);
    connectGroup(drag, lbl_drag, &Lumora_Pro11::drag_Click);
    connectGroup(D_Pre, lbl_D_Pre, &Lumora_Pro11::D_Pre_Click);
    connectGroup(pre, lbl_pre, &Lumora_Pro11::pre_Click);
    connectGroup(Chk_F_Kind, lbl_Chk_F_Kind, &Lumora_Pro11::Chk_F_Kind_Click);

    connect(HS_Maisu_Max, &QScrollBar::valueChanged, this,
            [this](int value) { lbl_Maisu_Max->setNum(value); });
    connect(HS_Fast, &QScrollBar::valueChanged, this,
            [this](int value) { LBL_TM->setNum(IntervalSeconds(value)); });
    connect(HS_Pre_Size, &QScrollBar::valueChanged, this,
            [this](int value) { LBL_Pre_Size->setNum(value); });
    for (int i = 0; i < 2; ++i)
        connect(CMD_Color[i], &QPushButton::clicked, this, [this, i] { CMD_Color_Click(i); });
    // The address opens on press, not on click.
    connect(lbl_URL, &ClickLabel::pressed, this, &Lumora_Pro11::lbl_URL_MouseDown);
    connect(CMD_OK, &QPushButton::clicked, this, &Lumora_Pro11::CMD_OK_Click);
    connect(CMD_CAN, &QPushButton::clicked, this, &Lumora_Pro11::CMD_CAN_Click);
}

void Lumora_Pro11::Form_Load() {
    // The dialog takes the fixed size of the panel area.
    setFixedSize(Pic_A->size());
    CentreOnScreen(*this, state_, size());
    // On a screen smaller than the dialog its caption stays on the screen, so it can be closed.
    move(std::max(x(), 0), std::max(y(), 0));

    // The bounds change state_ before the shown values are read, so the clamped sizes stay even if
    // the dialog is cancelled.
    ApplyOpeningBounds(state_);
    const DialogValues shown = ShownValues(state_);
    // working_ starts from the shown values, so groups the person never touches keep them.
    working_ = shown;
    for (int i = 0; i < 2; ++i)
        setSampleColor(i, shown.Colors[i]);
    for (int r = 0; r < 2; ++r) {
        // The range is set before the value; otherwise setValue would be clamped to the bar's
        // earlier range.
        SetRange(HS[r], CellSizeBar(state_.UsableWidth));
        HS[r]->setValue(shown.Scale[r]);
        showSizeRow(r, true);
    }
    // The group handlers are called directly so that each sets both working_ and its pictures.
    drag_Click(shown.Drag);
    SetRange(HS_Pre_Size, StripSizeBar(state_.ScreenWidth));
    HS_Pre_Size->setValue(shown.Pre_Size);
    // This runs after HS_Pre_Size has its value, because the handler shows that value. It also
    // reselects working_.PrePos.
    D_Pre_Click(shown.D_Pre);
    SetRange(HS_Fast, IntervalBar());
    HS_Fast->setValue(shown.Interval);
    LBL_TM->setNum(IntervalSeconds(shown.Interval));
    Disp_Click(shown.Disp);
    SetRange(HS_Maisu_Max, PageCountBar());
    HS_Maisu_Max->setValue(shown.Maisu_Max);
    // This runs after HS_Maisu_Max has its value, because the handler reads it for the label.
    Maisu_limit_Click(shown.Maisu_Limit);
    for (int i = 0; i < 3; ++i)
        Chk_F_Kind[i]->setOn(shown.File_Kind[i] == 1);
    lbl_URL->setText(ReadmeAddress(QCoreApplication::applicationDirPath()));
    lbl_URL->adjustSize();
}

DialogValues Lumora_Pro11::currentValues() const {
    DialogValues values = working_;
    for (int i = 0; i < 2; ++i) {
        values.Scale[i] = HS[i]->value();
        // The sample label's palette is the only store of a chosen colour.
        values.Colors[i] = RefFromColor(LBL_Color[i]->palette().color(QPalette::Window));
    }
    values.Pre_Size = HS_Pre_Size->value();
    values.Interval = HS_Fast->value();
    values.Maisu_Max = HS_Maisu_Max->value();
    return values;
}

void Lumora_Pro11::setSampleColor(int i, int32_t ref) {
    QPalette palette = LBL_Color[i]->palette();
    palette.setColor(QPalette::Window, ColorFromRef(ref));
    LBL_Color[i]->setPalette(palette);
}

// The size and the thumbnails per row; with whole, also the thumbnails per screen.
void Lumora_Pro11::showSizeRow(int r, bool whole) {
    const int size = HS[r]->value();
    LBL_Size[r]->setNum(size);
    const int perRow = CellsPerRow(state_.UsableWidth, size);
    lbl_Disp[r]->setNum(perRow);
    if (whole)
        lbl_scr_max[r]->setNum(perRow *
                               RowsPerScreen(state_.UsableHeight, state_.ChromeHeight, size));
}

void Lumora_Pro11::HS_Change(int r) {
    showSizeRow(r, true);
}

void Lumora_Pro11::HS_Scroll(int r) {
    showSizeRow(r, false);
}

void Lumora_Pro11::Cmd_Dis_Click(int r) {
    // The bar's own maximum bounds the growth. setValue then refreshes the labels through
    // valueChanged.
    HS[r]->setValue(FitCellSizeToRow(HS[r]->value(), HS[r]->maximum(), state_.UsableWidth));
}

void Lumora_Pro11::Maisu_limit_Click(int i) {
    working_.Maisu_Limit = i;
    ShowSelected(Maisu_limit, i);
    // Only the third choice enables the count bar; the other two blank its label.
    const bool anyCount = i == 2;
    HS_Maisu_Max->setEnabled(anyCount);
    if (anyCount)
        lbl_Maisu_Max->setNum(HS_Maisu_Max->value());
    else
        lbl_Maisu_Max->clear();
}

void Lumora_Pro11::Disp_Click(int i) {
    working_.Disp = i;
    ShowSelected(Disp, i);
}

void Lumora_Pro11::drag_Click(int i) {
    working_.Drag = i;
    ShowSelected(drag, i);
}

void Lumora_Pro11::D_Pre_Click(int i) {
    working_.D_Pre = i;
    ShowSelected(D_Pre, i);
    // Choice 0 shows the strip. Choice 1 disables the size bar and the side options and deselects
    // both side pictures, while working_.PrePos keeps its value for when the strip is shown again.
    const bool stripShown = i == 0;
    HS_Pre_Size->setEnabled(stripShown);
    for (int k = 0; k < 2; ++k) {
        pre[k]->setEnabled(stripShown);
        lbl_pre[k]->setEnabled(stripShown);
    }
    if (stripShown) {
        LBL_Pre_Size->setNum(HS_Pre_Size->value());
        pre_Click(working_.PrePos);
    } else {
        LBL_Pre_Size->clear();
        ShowSelected(pre, -1);
    }
}

void Lumora_Pro11::pre_Click(int i) {
    working_.PrePos = i;
    ShowSelected(pre, i);
}

void Lumora_Pro11::Chk_F_Kind_Click(int i) {
    // Flips between 0 and 1; ShownValues ensures the value starts as one of those.
    working_.File_Kind[i] = 1 - working_.File_Kind[i];
    Chk_F_Kind[i]->setOn(working_.File_Kind[i] == 1);
}

void Lumora_Pro11::CMD_Color_Click(int i) {
    // A cancelled chooser returns no colour and leaves the sample as it was.
    if (const std::optional<QColor> chosen = services_.colors->ChooseColor(this))
        setSampleColor(i, RefFromColor(*chosen));
}

void Lumora_Pro11::lbl_URL_MouseDown() {
    // The wait cursor lasts only as long as the openUrl call.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    services_.urls->openUrl(QUrl(lbl_URL->text()));
    QApplication::restoreOverrideCursor();
}

void Lumora_Pro11::CMD_OK_Click() {
    // The values are written into state before the dialog closes as accepted.
    AcceptDialogValues(state_, currentValues());
    accept();
}

void Lumora_Pro11::CMD_CAN_Click() {
    reject();
}
