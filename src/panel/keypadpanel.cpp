/*
 * Builds the keypad at fixed twip positions and turns its key presses into a route code and a
 * section. The two value labels are the only store of the typed text, so reading the entry means
 * reading the labels. The 系統 and 区間 keys choose which label the following digits go to, and that
 * choice holds until the other one is pressed.
 */
#include "keypadpanel.h"

#include "controls/buttonface.h"

#include "platform/colorref.h"
#include "twips.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Position and height of one key in twips; the width is the same for all keys.
struct KeyPlace
{
    int left;
    int top;
    int height;
};

// Keys 0..11: digits, then "系統" and "区間".
constexpr std::array<KeyPlace, 12> kKeys{{
    {330, 1815, 405},
    {330, 1395, 390},
    {810, 1395, 390},
    {1290, 1395, 390},
    {330, 975, 390},
    {810, 975, 390},
    {1290, 975, 390},
    {330, 570, 390},
    {810, 570, 390},
    {1290, 570, 390},
    {810, 1815, 390},
    {1290, 1815, 390},
}};
constexpr int kKeyWidth = 450;

QFont keyFont(double points)
{
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

} // namespace

KeypadPanel::KeypadPanel(QWidget* parent) : EntryFrame(parent)
{
    // Created before the value labels, which overlap it, so they are stacked on top of this sunken
    // box.
    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("Label9"));
    m_heading->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    placeTwips(m_heading, 255, 165, 1545, 330);

    QFont typed(QStringLiteral("ＭＳ ゴシック"));
    typed.setPointSizeF(14.25);
    const QString texts[3] = {QString(), QStringLiteral("-"), QString()};
    const int lefts[3] = {225, 1125, 1290};
    const int widths[3] = {900, 165, 480};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(texts[i], this);
        label->setFont(typed);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colorFromRef(0x0080FF));
        label->setPalette(palette);
        placeTwips(label, lefts[i], 180, widths[i], 300);
        label->setObjectName(QStringLiteral("Label2(%1)").arg(i));
        m_entryValues[std::size_t(i)] = label;
    }

    for (int i = 0; i < 12; ++i) {
        const bool field = i >= RouteKey;
        const QString caption = i == RouteKey     ? tr("系統")
                                : i == SectionKey ? tr("区間")
                                                  : QString::number(i);
        auto* key = new QPushButton(caption, this);
        key->setFont(keyFont(field ? 8.25 : 15.75));
        // A click on a key leaves the keyboard focus where it was.
        key->setFocusPolicy(Qt::NoFocus);
        setButtonFace(key, colorFromRef(field ? 0x00FFFF : 0xE0E0E0), Qt::black);
        const KeyPlace& place = kKeys[std::size_t(i)];
        placeTwips(key, place.left, place.top, kKeyWidth, place.height);
        // The index is captured by value because the loop variable is gone when the click arrives.
        connect(key, &QPushButton::clicked, this, [this, i] { pressKey(i); });
        key->setObjectName(QStringLiteral("CommandButton1(%1)").arg(i));
        m_keys[std::size_t(i)] = key;
    }

    m_reset = new QPushButton(tr("リセット"), this);
    m_reset->setObjectName(QStringLiteral("Command1(1)"));
    placeTwips(m_reset, 330, 2250, 1380, 315);
    connect(m_reset, &QPushButton::clicked, this, &KeypadPanel::resetClicked);
}

QString KeypadPanel::routeCodeText() const
{
    return m_entryValues[0]->text();
}

QString KeypadPanel::sectionText() const
{
    return m_entryValues[2]->text();
}

QAbstractButton* KeypadPanel::key(int index) const
{
    // An index outside 0..11 gives a null pointer, so callers must check before they click.
    return index >= 0 && index < int(m_keys.size()) ? m_keys[std::size_t(index)] : nullptr;
}

QAbstractButton* KeypadPanel::resetButton() const
{
    return m_reset;
}

void KeypadPanel::setEntry(const QString& routeCode, const QString& section)
{
    // Text beyond the limit is cut from the right: "1234567" becomes "12345". The target stays as
    // it was and keyPressed is not sent, so the next digit is appended to whichever field was
    // chosen last.
    m_entryValues[0]->setText(routeCode.left(RouteCodeLimit));
    m_entryValues[2]->setText(section.left(SectionLimit));
}

QRegion KeypadPanel::keyRegion()
{
    // The rounded rectangle (2, 2)-(28, 25) with 2 x 2 corners: the corner pixels are cut.
    QRegion region(2, 2, 26, 23);
    // The region covers x 2..27 and y 2..24, so these four points are its outermost corner pixels.
    for (const QPoint corner : {QPoint(2, 2), QPoint(27, 2), QPoint(2, 24), QPoint(27, 24)})
        region -= QRegion(corner.x(), corner.y(), 1, 1);
    return region;
}

void KeypadPanel::shapeKeys()
{
    // One outline in pixels serves all twelve keys, although their sizes come from twips. The mask
    // also bounds where a key takes mouse clicks.
    const QRegion region = keyRegion();
    for (QPushButton* key : m_keys)
        key->setMask(region);
}

void KeypadPanel::pressKey(int index)
{
    // Sent first and for every key, even a digit that is then dropped because the field is full. A
    // directly connected slot still reads the entry as it was before the key.
    Q_EMIT keyPressed(index);
    if (index == RouteKey) {
        m_target = Target::RouteCode;
        // Choosing a field also empties it, and the other field keeps its text.
        m_entryValues[0]->clear();
        return;
    }
    if (index == SectionKey) {
        m_target = Target::Section;
        m_entryValues[2]->clear();
        return;
    }
    const bool route = m_target == Target::RouteCode;
    QLabel* label = m_entryValues[route ? 0 : 2];
    // A full field ignores further digits: with "12345" in the route code, a sixth digit changes
    // nothing until 系統 clears it or setEntry replaces it.
    if (label->text().size() >= (route ? RouteCodeLimit : SectionLimit))
        return;
    label->setText(label->text() + QString::number(index));
}
