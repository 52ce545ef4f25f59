/*
 * Takes a snapshot of how a Form1 board looks and puts it onto a board again. capture reads the
 * fare cells, clock cells, labels and name strip into plain values; applyTo writes back the parts
 * that differ from the previous look, or everything when there is none. The previous look must be
 * what the form shows now, because parts equal to it are skipped. The strip has a middle way: when
 * only its speed or pause differs, just those two are set.
 */
#include "boardlook.h"

#include "board/form1.h"
#include "controls/chimeictl_dx.h"
#include "controls/m_degit.h"
#include "platform/colorref.h"

#include <QLabel>

namespace {

const QString speedKey = QStringLiteral("Speed");
const QString pauseKey = QStringLiteral("ScrollStartWait");

CellLook captureCell(const M_Degit& cell)
{
    // isHidden gives the cell's own state; isVisible would also be false while the board around it
    // is not shown.
    return {cell.geometry(), !cell.isHidden(), cell.writeProperties(), cell.shownText(), cell.isPlain()};
}

void applyCell(const CellLook& s, M_Degit& cell)
{
    cell.readProperties(s.properties);
    cell.setGeometry(s.geometry);
    cell.setVisible(s.visible);
    // A plain cell is left as its properties make it; only for another is the captured text shown
    // over them.
    if (!s.plain)
        cell.showText(s.text);
}

LabelLook captureLabel(const QLabel& label)
{
    LabelLook s;
    s.geometry = label.geometry();
    s.visible = !label.isHidden();
    s.text = label.text();
    s.color = label.palette().color(QPalette::WindowText).rgb();
    s.font = label.font().toString();
    return s;
}

// Through the board, whose display the label paints.
void applyLabel(const LabelLook& s, Form1& form, int k)
{
    QLabel& label = *form.lblSeiriNum(k);
    label.setGeometry(s.geometry);
    form.setLabelText(k, s.text);
    // The colour is set for the whole display, not for label k, so it is set only when it differs
    // from the present one.
    if (const int32_t color = refFromColor(QColor::fromRgb(s.color)); color != form.display().labelColor())
        form.setLabelColor(color);
    QFont font;
    // A font text that cannot be parsed leaves the label's font as it is.
    if (font.fromString(s.font))
        label.setFont(font);
    label.setVisible(s.visible);
}

StripLook captureStrip(const ChimeiCtl_DX& c)
{
    return {c.writeProperties(), c.shownText(), c.prefixShown()};
}

void applyStrip(const StripLook& s, ChimeiCtl_DX& c)
{
    c.readProperties(s.properties);
    // The mode stays as the console has it; only this name goes without the prefix (a first stop).
    const int16_t mode = c.TsugiwaMode();
    if (!s.prefix)
        c.setTsugiwaMode(0);
    c.SetChimei(s.text);
    c.setTsugiwaMode(mode);
}

// A property missing from a set has the default of its row.
int stripValue(const StripLook& s, const QString& key)
{
    for (const StoredProperty& row : ChimeiCtl_DX::propertyTable())
        if (key == QLatin1String(row.key()))
            return s.properties.value(key, row.byDefault).toInt();
    return 0;
}

} // namespace

// Compares copies without the two timing properties. Strips that differ in Speed alone are unequal
// by == but alike here, which leads applyTo to its lighter branch.
bool StripLook::drawsLike(const StripLook& other) const
{
    StripLook a = *this;
    StripLook b = other;
    for (StripLook* s : {&a, &b}) {
        s->properties.remove(speedKey);
        s->properties.remove(pauseKey);
    }
    return a == b;
}

BoardLook BoardLook::capture(const Form1& form)
{
    BoardLook state;
    for (int k = 0; k < fareCellCount; ++k)
        state.fare[size_t(k)] = captureCell(*form.Degit(k));
    for (int k = 0; k < clockCellCount; ++k)
        state.clock[size_t(k)] = captureCell(*form.TimeDegit(k));
    // lblSeiriNum counts from 1 while the array counts from 0, so labels[0] holds label 1; applyTo
    // shifts by the same one.
    for (int k = 0; k < labelCount; ++k)
        state.labels[size_t(k)] = captureLabel(*form.lblSeiriNum(k + 1));
    state.strip = captureStrip(*form.ChimeiCtl());
    return state;
}

void BoardLook::applyTo(Form1& form, const BoardLook* previous) const
{
    for (int k = 0; k < fareCellCount; ++k)
        if (!previous || previous->fare[size_t(k)] != fare[size_t(k)])
            applyCell(fare[size_t(k)], *form.Degit(k));
    for (int k = 0; k < clockCellCount; ++k)
        if (!previous || previous->clock[size_t(k)] != clock[size_t(k)])
            applyCell(clock[size_t(k)], *form.TimeDegit(k));
    for (int k = 0; k < labelCount; ++k)
        if (!previous || previous->labels[size_t(k)] != labels[size_t(k)])
            applyLabel(labels[size_t(k)], form, k + 1);
    ChimeiCtl_DX& chimei = *form.ChimeiCtl();
    if (!previous || !previous->strip.drawsLike(strip)) {
        applyStrip(strip, chimei);
    } else if (previous->strip != strip) {
        // Only the timing differs here, so the name is not set again through SetChimei. A key
        // missing from the new look still has to be set, to its default, or the previous value
        // would stay.
        chimei.setSpeed(int16_t(stripValue(strip, speedKey)));
        chimei.setScrollStartWait(stripValue(strip, pauseKey));
    }
}
