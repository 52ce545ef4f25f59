#pragma once

#include <QVariant>

#include <array>
#include <cstdint>
#include <functional>

// What the pager changes on the board: the 70 fare cells and their ticket-number labels.
class FarePageView
{
  public:
    virtual ~FarePageView() = default;
    virtual QVariant fareValue(int cell) const = 0; // cell 1..70
    virtual void setFareValue(int cell, const QVariant& value) = 0;
    // Labels of page 1..3: page 1 is the label scheme itself.
    virtual void showLabelPage(int page) = 0;
};

// The board's pages of ticket numbers, 70 to a page: 1-70, 71-140, 141-150. While the row shown holds
// numbers above 70 the pages take turns, each for pageMs; page 1 is what DispData wrote, the others the
// row's values of their numbers. Time comes from the clock; the scheduler is told when the next turn
// is due (-1: none) and calls update() then.
class FarePager
{
  public:
    static constexpr int PageSize = 70;
    static constexpr int MaxPages = 3;
    static constexpr int DefaultPageMs = 4000;
    using Clock = std::function<int64_t()>; // milliseconds, any origin
    using Scheduler = std::function<void(int64_t delayMs)>;
    // Values of ticket numbers 1..150 as DispData writes them; index 0 unused.
    using Values = std::array<QVariant, 151>;

    FarePager(FarePageView& view, Clock clock);

    void setScheduler(Scheduler scheduler);
    void setPageMs(int ms);
    int pageMs() const { return m_pageMs; }

    // DispData has written page 1 of a row; highest is the highest ticket number issued before it.
    void showRow(const Values& values, int highest);
    // Back to page 1 with no more turns.
    void stop();
    // Turns to the page due at the clock's time.
    void update();

    int page() const { return m_page; }
    int pageCount() const { return m_pageCount; }

  private:
    void turnTo(int page);
    void schedule();

    FarePageView& m_view;
    Clock m_clock;
    Scheduler m_scheduler;
    int m_pageMs = DefaultPageMs;
    int m_page = 1;
    int m_pageCount = 1;
    int64_t m_start = 0;
    Values m_values;
    std::array<QVariant, PageSize + 1> m_firstPage; // the cells as DispData left them
};
