#pragma once

#include <QRect>
#include <QRgb>
#include <QString>
#include <QVariantMap>

#include <array>

class Form1;

// What a board shows, apart from its panel picture: enough to draw the same board elsewhere. The
// controls' properties travel as their own property sets (M_Degit's and ChimeiCtl_DX's tables), so a
// property added to a control travels without a change here.
struct CellState
{
    QRect geometry;
    bool visible = false;
    QVariantMap properties; // M_Degit::writeProperties()
    QString text;           // as drawn, after the format rules
    bool plain = true;      // nothing drawn yet: only the back colour

    bool operator==(const CellState&) const = default;
};

struct LabelState
{
    QRect geometry;
    bool visible = false;
    QString text;
    QRgb color = 0;
    QString font; // QFont::toString()

    bool operator==(const LabelState&) const = default;
};

struct StripState
{
    QVariantMap properties; // ChimeiCtl_DX::writeProperties()
    QString text;           // the shown name; empty when the strip is blank
    bool prefix = false;    // "次は" shows before it

    bool operator==(const StripState&) const = default;
    // Equal apart from speed and pause, which a running scroll takes without drawing again.
    bool drawsLike(const StripState& other) const;
};

struct BoardState
{
    static constexpr int fareCellCount = 71; // 0..70
    static constexpr int clockCellCount = 2;
    static constexpr int labelCount = 70; // 1..70

    std::array<CellState, fareCellCount> fare;
    std::array<CellState, clockCellCount> clock;
    std::array<LabelState, labelCount> labels;
    StripState strip;

    bool operator==(const BoardState&) const = default;

    static BoardState capture(const Form1& form);
    // Draws this state on form; previous is what form shows now, so that only differences are drawn.
    void applyTo(Form1& form, const BoardState* previous = nullptr) const;
};
