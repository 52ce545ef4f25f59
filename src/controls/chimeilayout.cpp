/*
 * Turns a name's length into positions by table lookup, then derives the strip's width, start and
 * scrolling from the counts.
 */
#include "chimeilayout.h"

namespace {

struct Row
{
    int first, step;
};

// Characters 1..7 and "8 or more", without and with the prefix.
constexpr Row plainRows[] = {{188, 0}, {135, 108}, {81, 108}, {67, 81},
                             {27, 81}, {21, 66},   {18, 57},  {0, 54}};
constexpr Row prefixRows[] = {{242, 0},  {188, 108}, {162, 81}, {135, 72},
                              {135, 54}, {108, 54},  {108, 54}, {108, 54}};

} // namespace

ChimeiLayout chimeiLayout(int bytes, bool prefix)
{
    ChimeiLayout layout;
    const int chars = bytes / 2;
    if (chars == 0) {
        layout.pieces = bytes;
        // A single byte stands where a single character would, after the prefix.
        if (prefix)
            layout.first = prefixRows[0].first;
    } else {
        const Row& row = (prefix ? prefixRows : plainRows)[chars >= 8 ? 7 : chars - 1];
        layout.first = row.first;
        layout.step = row.step;
        // The prefix takes two cells, counted as 4 bytes: 7 characters give 14 + 4 = 18, so the
        // strip is 9 cells of 54, 486 wide, and scrolls, while 8 without it still fit 432.
        layout.pieces = prefix ? bytes + 4 : bytes;
        if (prefix && chars >= 7)
            layout.stripWidth = (layout.pieces / 2) * 54;
        else if (!prefix && chars >= 8)
            layout.stripWidth = chars * 54;
    }
    layout.startLeft = chars < 9 ? 0 : chimeiFrameWidth;
    layout.scrolls = layout.pieces / 2 >= 9;
    return layout;
}

ChimeiLayout chimeiLayoutOfPieces(int pieces, int bytes, bool prefix)
{
    // Width and scrolling come from the doubled count, prefix cells included; only pieces is then
    // replaced.
    ChimeiLayout layout = chimeiLayout(bytes == 1 ? 1 : 2 * pieces, prefix);
    layout.pieces = pieces;
    return layout;
}
