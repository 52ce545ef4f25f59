#pragma once

#include "core/stoprecord.h"

#include <QWidget>

#include <array>

class ChimeiCtl_DX;
class M_Degit;

// One stop as the fare board shows it: the stop name on the dot-matrix strip, the ticket number issued
// there and the fares of the first ticket numbers in the board's digit cells.
class StopPreview : public QWidget
{
    Q_OBJECT

  public:
    static constexpr int FareCells = 20;

    explicit StopPreview(QWidget* parent = nullptr);

    void showStop(const StopRecord& stop);
    void clear();

    ChimeiCtl_DX* chimei() const { return m_chimei; }
    M_Degit* numberCell() const { return m_number; }
    // Ticket number 1..FareCells.
    M_Degit* fareCell(int ticket) const { return m_fares[std::size_t(ticket - 1)]; }

  private:
    ChimeiCtl_DX* m_chimei;
    M_Degit* m_number;
    std::array<M_Degit*, FareCells> m_fares{};
};
