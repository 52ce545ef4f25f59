// Shows every digit face, size and zero rule, and stop names of 1 to 12 characters and with half-width
// characters, with each prefix mode.
#include "controls/chimeictl_dx.h"
#include "controls/japanesefaces.h"
#include "controls/m_degit.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>

namespace {

// Fills one grid from top to bottom with digit controls and then stop-name displays, and shows it
// in a scroll area. A single running row counter places the blocks, so each starts below the one
// before. The --page2 argument drops the digit blocks and turns the two name columns, prefix modes
// 0 and 1, into one for mode 2. The names of 1 to 12 characters share one clock set by hand, which
// jumps once, after the displays exist and before the window opens.
QLabel* caption(const QString& text)
{
    auto* label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("color: #ddd; font-size: 11px;"));
    return label;
}

// The size is fixed last, at whatever the control has once its settings and value are in, so the
// grid cannot stretch it.
M_Degit* digitCell(int style, int size, int keta, const QVariant& value, int zeroMode = 0, int fillZero = 0)
{
    auto* cell = new M_Degit;
    cell->setKeta(int16_t(keta));
    cell->setDegitStyle(int16_t(style));
    cell->setDegitSize(int16_t(size));
    cell->setBackColor(0x202020);
    cell->setBaseForeColor(0x303838);
    cell->setZeroMode(int16_t(zeroMode));
    cell->setFillZero(int16_t(fillZero));
    cell->setValue(value);
    cell->setFixedSize(cell->size());
    return cell;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    installJapaneseFaceSubstitutes();
    const QStringList args = app.arguments();
    // Page 1: digits and names without prefix and with the small "は"; page 2: the same-size prefix.
    const int pageNumber = args.contains(QStringLiteral("--page2")) ? 2 : 1;
    const QList<int> modes = pageNumber == 1 ? QList<int>{0, 1} : QList<int>{2};

    auto* page = new QWidget;
    page->setStyleSheet(QStringLiteral("background: #181818;"));
    auto* grid = new QGridLayout(page);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(4);

    const QString faces[] = {QStringLiteral("M_DegitA"), QStringLiteral("M_DegitB"),
                             QStringLiteral("M_DegitC")};
    int row = 0;
    // The page test is part of the loop condition: on page 2 the body never runs and row stays 0
    // for the names.
    for (int style = 0; style < 3 && pageNumber == 1; ++style) {
        grid->addWidget(caption(faces[style]), row, 0);
        for (int size = 0; size < 4; ++size)
            grid->addWidget(digitCell(style, size, 6, QStringLiteral("-12345")), row, 1 + size,
                            Qt::AlignLeft);
        grid->addWidget(digitCell(style, 0, 8, QStringLiteral("AbCdEF-0")), row, 5, Qt::AlignLeft);
        ++row;
    }
    if (pageNumber == 1)
        grid->addWidget(caption(QStringLiteral("ZeroMode 0..3: 0 / -1 / \"\"")), row, 0);
    // The four boxes go side by side in columns 1 to 4, so row must not advance inside this loop.
    for (int zm = 0; zm < 4 && pageNumber == 1; ++zm) {
        auto* box = new QWidget;
        auto* line = new QHBoxLayout(box);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(digitCell(1, 0, 3, QVariant::fromValue<qint16>(0), zm));
        line->addWidget(digitCell(1, 0, 3, QVariant::fromValue<qint16>(-1), zm));
        line->addWidget(digitCell(1, 0, 3, QString(), zm));
        grid->addWidget(box, row, 1 + zm, Qt::AlignLeft);
    }
    if (pageNumber == 1) {
        // Shares the row of the zero rules in column 5; only after it may the row move on.
        grid->addWidget(digitCell(1, 0, 4, QVariant::fromValue<qint16>(7), 1, 3), row, 5, Qt::AlignLeft);
        ++row;
    }

    // Stop names: a frozen clock moved on by hand keeps the scrolling ones at a readable place.
    auto* now = new int64_t(0);
    QList<ChimeiCtl_DX*> scrolling;
    const QString pool = QStringLiteral("東京駅前中央郵便局南口停留所");
    const QString tsugiwa[] = {QStringLiteral("次は なし"), QStringLiteral("次は 小"),
                               QStringLiteral("次は 同")};
    // Each mode takes three grid columns: on page 1 mode 0 starts in column 1 and mode 1 in column
    // 4.
    for (int i = 0; i < modes.size(); ++i)
        grid->addWidget(caption(tsugiwa[modes[i]]), row, 1 + i * 3, 1, 3);
    ++row;
    for (int chars = 1; chars <= 12; ++chars) {
        grid->addWidget(caption(QStringLiteral("%1 文字").arg(chars)), row, 0);
        for (int i = 0; i < modes.size(); ++i) {
            const int mode = modes[i];
            auto* display = new ChimeiCtl_DX;
            display->setFixedSize(display->size());
            // The lambda holds a copy of the pointer, not of the number, so a later write to *now
            // reaches all these displays at once.
            display->setClock([now] { return *now; });
            display->setTsugiwaMode(int16_t(mode));
            // The two remainders step through the fonts at different rates: 7 characters give
            // prefix font 3 and name font 2. No pair repeats within the 12 rows.
            display->setTsugiwaFontMode(int16_t(chars % 4));
            display->setFontMode(int16_t(chars % 5));
            display->setSpeed(400);
            display->SetChimei(pool.left(chars));
            // Asked only after SetChimei, because the name has to be in place first.
            if (display->isScrolling())
                scrolling << display;
            grid->addWidget(display, row, 1 + i * 3, 1, 3, Qt::AlignLeft);
        }
        ++row;
    }
    // Names with half-width characters: each single-byte character before a kanji is a piece alone.
    for (const QString& text : {QStringLiteral("本町3丁目"), QStringLiteral("JR駅前"),
                                QStringLiteral("栄町,三丁目"), QStringLiteral("ｱｲｳ駅前")}) {
        grid->addWidget(caption(text), row, 0);
        for (int i = 0; i < modes.size(); ++i) {
            // These displays get no hand-set clock and are not collected for the tick below.
            auto* display = new ChimeiCtl_DX;
            display->setFixedSize(display->size());
            display->setTsugiwaMode(int16_t(modes[i]));
            display->SetChimei(text);
            grid->addWidget(display, row, 1 + i * 3, 1, 3, Qt::AlignLeft);
        }
        ++row;
    }
    *now = 1300;
    // Each scrolling name gets one tick after the shared clock has gone from 0 to 1300; a tick
    // before that would still read 0.
    for (ChimeiCtl_DX* display : scrolling)
        display->scrollTick();

    QScrollArea area;
    // The layout has to be on the page before this call. The area takes ownership of the page and
    // deletes it together with the controls in it.
    area.setWidget(page);
    area.resize(1280, 1024);
    area.move(0, 0);
    area.show();
    return app.exec();
}
