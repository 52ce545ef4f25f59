#pragma once

// The board's backlight, chosen with the console's buttons Option4(0..2): its panel picture and the
// colour of the ticket-number labels.
enum class Backlight {
    Off,
    On1,
    On2,
};
