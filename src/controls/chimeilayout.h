#pragma once

// Where the pieces of a stop name go on the strip.
struct ChimeiLayout
{
    int first = 0;  // x of the first piece
    int step = 0;   // x from one piece to the next
    int pieces = 0; // pieces drawn; by a byte count, 2-byte pieces of which the later ones may be empty
    int stripWidth = 432;
    int startLeft = 0; // the strip's left edge in the frame before any scrolling
    bool scrolls = false;
};

constexpr int chimeiFrameWidth = 432;

// By the code page 932 byte count of a name cut into 2-byte pieces; bytes >= 1; prefix when the "次は"
// prefix is on.
ChimeiLayout chimeiLayout(int bytes, bool prefix);
// By the number of pieces of a name cut along its characters: laid out as a name of twice as many
// bytes, except that a name of a single byte keeps the one-byte row.
ChimeiLayout chimeiLayoutOfPieces(int pieces, int bytes, bool prefix);
