/*
 * Builds a black board of child widgets at fixed pixel positions and fills them from one stop at a
 * time. The constructor lays everything out once and ends in clear; after that, showStop and clear
 * just change the values in the same widgets. Qt's parent ownership deletes the children with the
 * board.
 */
#include "stoppreview.h"

#include "controls/chimeictl_dx.h"
#include "controls/m_degit.h"

#include <QLabel>
#include <QPalette>

namespace {

constexpr int kCellWidth = 52;
constexpr int kCellHeight = 20;
constexpr int kColumnStep = 55;
constexpr int kRowStep = 40;
constexpr int kLeft = 12;
constexpr int kCellsTop = 96;

QString fullWidth(int number)
{
    // Moves an ASCII digit to its full-width form, so 12 becomes １２: '2' is 0x32, and 0x32 - 0x30
    // + 0xFF10 is 0xFF12. The sum holds for digits alone, so number must not be negative.
    QString out;
    for (QChar c : QString::number(number))
        out += QChar(c.unicode() - u'0' + 0xFF10);
    return out;
}

QLabel* boardLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(14);
    font.setBold(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: #ffffff;"));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

StopPreview::StopPreview(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("stopPreview"));
    // Without this a child widget does not paint its palette's window colour.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);

    m_chimei = new ChimeiCtl_DX(this);
    m_chimei->setObjectName(QStringLiteral("previewChimei"));
    m_chimei->move(kLeft, 12);

    QLabel* caption = boardLabel(QStringLiteral("整理券"), this);
    caption->setGeometry(kLeft + ChimeiCtl_DX::chimeiWidth + 12, 12, kCellWidth + 20, 16);
    m_number = new M_Degit(this);
    m_number->setObjectName(QStringLiteral("previewNumber"));
    m_number->readProperties({{QStringLiteral("DegitStyle"), 1}, {QStringLiteral("Keta"), 3}});
    m_number->setGeometry(kLeft + ChimeiCtl_DX::chimeiWidth + 22, 34, 39, kCellHeight);

    // Ten cells to a row, with the ticket number 18 pixels above each. Ticket 13 has row 1 and
    // column 2, so its cell is at x 12 + 2 * 55 = 122 and y 96 + 40 = 136.
    for (int i = 1; i <= FareCells; ++i) {
        const int row = (i - 1) / 10;
        const int column = (i - 1) % 10;
        const int x = kLeft + column * kColumnStep;
        const int y = kCellsTop + row * kRowStep;
        boardLabel(fullWidth(i), this)->setGeometry(x, y - 18, kCellWidth, 16);
        auto* cell = new M_Degit(this);
        cell->setObjectName(QStringLiteral("previewFare%1").arg(i));
        cell->readProperties({{QStringLiteral("DegitStyle"), 1}});
        cell->setGeometry(x, y, kCellWidth, kCellHeight);
        m_fares[std::size_t(i - 1)] = cell;
    }
    // The wider band decides: the ten columns need 12 + 10 * 55 = 562, the name strip with its
    // caption depends on chimeiWidth.
    const int width =
        qMax(kLeft + 10 * kColumnStep, kLeft + ChimeiCtl_DX::chimeiWidth + 12 + kCellWidth + 24);
    setFixedHeight(kCellsTop + 2 * kRowStep - 8);
    setMinimumWidth(width);
    clear();
}

void StopPreview::showStop(const StopRecord& stop)
{
    m_chimei->SetChimei(stop.Chimei);
    m_number->setValue(QVariant::fromValue<qint16>(stop.SeiriNum));
    for (int i = 1; i <= FareCells; ++i)
        fareCell(i)->setValue(QVariant::fromValue<qint16>(stop.Fare(i)));
}

void StopPreview::clear()
{
    m_chimei->SetChimei(QString());
    m_number->setValue(QString());
    for (M_Degit* cell : m_fares)
        cell->setValue(QString());
}
