#pragma once

#include <QRect>
#include <QRgb>
#include <QString>
#include <QVariantMap>

#include <array>

class Form1;

// The look of a board (NAME/board), apart from its panel picture: every part's geometry and property
// set, enough to draw the same board pixel for pixel elsewhere. The controls' properties travel as their own
// property sets (M_Degit's and ChimeiCtl_DX's tables), so a property added to a control travels without a
// change here.
struct CellLook
{
    QRect geometry;
    bool visible = false;
    QVariantMap properties; // M_Degit::writeProperties()
    QString text;           // as drawn, after the format rules
    bool plain = true;      // nothing drawn yet: only the back colour

    bool operator==(const CellLook&) const = default;
};

struct LabelLook
{
    QRect geometry;
    bool visible = false;
    QString text;
    QRgb color = 0;
    QString font; // QFont::toString()

    bool operator==(const LabelLook&) const = default;
};

struct StripLook
{
    QVariantMap properties; // ChimeiCtl_DX::writeProperties()
    QString text;           // the shown name; empty when the strip is blank
    bool prefix = false;    // "次は" shows before it

    bool operator==(const StripLook&) const = default;
    // Equal apart from speed and pause, which a running scroll takes without drawing again.
    bool drawsLike(const StripLook& other) const;
};

struct BoardLook
{
    static constexpr int fareCellCount = 71; // 0..70
    static constexpr int clockCellCount = 2;
    static constexpr int labelCount = 70; // 1..70

    std::array<CellLook, fareCellCount> fare;
    std::array<CellLook, clockCellCount> clock;
    std::array<LabelLook, labelCount> labels;
    StripLook strip;

    bool operator==(const BoardLook&) const = default;

    static BoardLook capture(const Form1& form);
    // Draws this state on form; previous is what form shows now, so that only differences are drawn.
    void applyTo(Form1& form, const BoardLook* previous = nullptr) const;
};
