#pragma once

#include <QRect>
#include <QRgb>
#include <QString>

#include <array>
#include <cstdint>

class Form1;

// What a board shows, apart from its panel picture: enough to draw the same board elsewhere.
struct CellState
{
    QRect geometry;
    bool visible = false;
    int32_t back = 0;
    int32_t unlit = 0;
    int32_t lit = 0;
    int16_t keta = 0;
    int16_t size = 0;
    int16_t style = 0;
    QString text;      // as drawn, after the format rules
    bool plain = true; // nothing drawn yet: only the back colour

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
    int32_t back = 0;
    int32_t fore = 0;
    int16_t speed = 0;
    int32_t pause = 0;
    int16_t appearance = 0;
    int16_t fontMode = 0;
    bool fontBold = false;
    int16_t tsugiwaMode = 0;
    int32_t tsugiwaColor = 0;
    int16_t tsugiwaFontMode = 0;
    bool tsugiwaBold = false;
    QString text; // the shown name; empty when the strip is blank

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
