/*
 * Copies what a Form1 shows into plain value structs and draws such structs on a form again.
 * BoardState::capture reads the fare cells, the clock cells, the labels and the strip through one
 * helper per kind, and applyTo goes through the same parts in the same order with the matching
 * apply helpers. A field therefore has to be handled in both helpers of its kind, or it gets lost
 * between two boards. When applyTo is given the previous state, it touches only the parts that
 * differ from it.
 */
#include "boardstate.h"

#include "board/form1.h"
#include "controls/chimeictl_dx.h"
#include "controls/m_degit.h"

#include <QLabel>

namespace {

CellState captureCell(const M_Degit& cell)
{
    CellState s;
    s.geometry = cell.geometry();
    // isHidden() tells whether the cell itself was hidden. isVisible() would also be false while
    // the window around it is not shown, and every cell would then be captured as invisible.
    s.visible = !cell.isHidden();
    s.back = cell.BackColor();
    s.unlit = cell.BaseForeColor();
    s.lit = cell.DegitForeColor();
    s.keta = cell.Keta();
    s.size = cell.DegitSize();
    s.style = cell.DegitStyle();
    s.text = cell.shownText();
    s.plain = cell.isPlain();
    return s;
}

void applyCell(const CellState& s, M_Degit& cell)
{
    cell.readProperties({{QStringLiteral("BackColor"), s.back},
                         {QStringLiteral("BaseForeColor"), s.unlit},
                         {QStringLiteral("DegitForeColor"), s.lit},
                         {QStringLiteral("Keta"), s.keta},
                         {QStringLiteral("DegitSize"), s.size},
                         {QStringLiteral("DegitStyle"), s.style},
                         {QStringLiteral("UserSet"), false}});
    cell.setGeometry(s.geometry);
    cell.setVisible(s.visible);
    // A plain cell has drawn nothing but its back colour, so its text is not passed on.
    if (!s.plain)
        cell.showText(s.text);
}

LabelState captureLabel(const QLabel& label)
{
    LabelState s;
    s.geometry = label.geometry();
    s.visible = !label.isHidden();
    s.text = label.text();
    // rgb() sets the alpha byte to 0xFF, so black is kept as 0xFF000000 and two captures of one
    // colour compare equal.
    s.color = label.palette().color(QPalette::WindowText).rgb();
    s.font = label.font().toString();
    return s;
}

void applyLabel(const LabelState& s, QLabel& label)
{
    label.setGeometry(s.geometry);
    label.setText(s.text);
    // Only WindowText changes in the copied palette; the label's other colours stay as they are.
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(s.color));
    label.setPalette(palette);
    QFont font;
    // A string that QFont cannot parse leaves the label with the font it has.
    if (font.fromString(s.font))
        label.setFont(font);
    label.setVisible(s.visible);
}

StripState captureStrip(const ChimeiCtl_DX& c)
{
    StripState s;
    s.back = c.BackColor();
    s.fore = c.ForeColor();
    s.speed = c.Speed();
    s.pause = c.ScrollStartWait();
    s.appearance = c.Appearance();
    s.fontMode = c.FontMode();
    s.fontBold = c.FontBold();
    s.tsugiwaMode = c.TsugiwaMode();
    s.tsugiwaColor = c.TsugiwaColor();
    s.tsugiwaFontMode = c.TsugiwaFontMode();
    s.tsugiwaBold = c.TsugiwaBold();
    s.text = c.shownText();
    return s;
}

void applyStrip(const StripState& s, ChimeiCtl_DX& c)
{
    c.readProperties({{QStringLiteral("BackColor"), s.back},
                      {QStringLiteral("ForeColor"), s.fore},
                      {QStringLiteral("Speed"), s.speed},
                      {QStringLiteral("ScrollStartWait"), s.pause},
                      {QStringLiteral("Appearance"), s.appearance},
                      {QStringLiteral("FontMode"), s.fontMode},
                      {QStringLiteral("FontBold"), s.fontBold},
                      {QStringLiteral("TsugiwaMode"), s.tsugiwaMode},
                      {QStringLiteral("TsugiwaColor"), s.tsugiwaColor},
                      {QStringLiteral("TsugiwaFontMode"), s.tsugiwaFontMode},
                      {QStringLiteral("TsugiwaBold"), s.tsugiwaBold}});
    c.SetChimei(s.text);
}

} // namespace

// Overwrites speed and pause in a copy with the other's values and compares the rest with the
// defaulted ==. A field added to StripState thus counts as a drawing difference without a change
// here. Speeds 2 and 5 with all else equal give true; another text gives false.
bool StripState::drawsLike(const StripState& other) const
{
    StripState a = *this;
    a.speed = other.speed;
    a.pause = other.pause;
    return a == other;
}

BoardState BoardState::capture(const Form1& form)
{
    BoardState state;
    for (int k = 0; k < fareCellCount; ++k)
        state.fare[size_t(k)] = captureCell(*form.Degit(k));
    for (int k = 0; k < clockCellCount; ++k)
        state.clock[size_t(k)] = captureCell(*form.TimeDegit(k));
    // The array counts from 0 and the labels from 1, so labels[0] is label 1 and labels[69] is
    // label 70.
    for (int k = 0; k < labelCount; ++k)
        state.labels[size_t(k)] = captureLabel(*form.lblSeiriNum(k + 1));
    state.strip = captureStrip(*form.ChimeiCtl());
    return state;
}

void BoardState::applyTo(Form1& form, const BoardState* previous) const
{
    for (int k = 0; k < fareCellCount; ++k)
        if (!previous || previous->fare[size_t(k)] != fare[size_t(k)])
            applyCell(fare[size_t(k)], *form.Degit(k));
    for (int k = 0; k < clockCellCount; ++k)
        if (!previous || previous->clock[size_t(k)] != clock[size_t(k)])
            applyCell(clock[size_t(k)], *form.TimeDegit(k));
    for (int k = 0; k < labelCount; ++k)
        if (!previous || previous->labels[size_t(k)] != labels[size_t(k)])
            applyLabel(labels[size_t(k)], *form.lblSeiriNum(k + 1));
    ChimeiCtl_DX& chimei = *form.ChimeiCtl();
    // Three cases: without a previous state, or with another look, the whole strip is applied; if
    // only speed or pause differ, these two are set and SetChimei is not called; if the strips are
    // equal, nothing happens.
    if (!previous || !previous->strip.drawsLike(strip)) {
        applyStrip(strip, chimei);
    } else if (previous->strip != strip) {
        chimei.setSpeed(strip.speed);
        chimei.setScrollStartWait(strip.pause);
    }
}
