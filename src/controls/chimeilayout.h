#pragma once

// Where the characters of a stop name go on the strip, by its code page 932 byte count.
struct ChimeiLayout
{
    int first = 0;  // x of the first piece
    int step = 0;   // x from one piece to the next
    int pieces = 0; // 2-byte pieces drawn (the later ones may be empty)
    int stripWidth = 432;
    int startLeft = 0; // the strip's left edge in the frame before any scrolling
    bool scrolls = false;
};

constexpr int chimeiFrameWidth = 432;

// bytes >= 1; prefix when the "次は" prefix is on.
ChimeiLayout chimeiLayout(int bytes, bool prefix);
