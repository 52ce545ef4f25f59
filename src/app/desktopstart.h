#pragma once

class QApplication;

// What the start of the program needs from the desktop it runs on, beyond the windows themselves.
namespace DesktopStart {

// Runs before QApplication exists: when no display can be opened, the construction of QApplication
// prints one line (Japanese and English) and ends the process with exit code 1 instead of aborting.
// Messages Qt prints while it starts are held back and printed once it has started.
void guardDisplay();
// Runs once QApplication exists: ends the guard and prints what it held back.
void displayOpened();

// Without the IPA faces every Japanese text is empty boxes: says so, naming the packages to install,
// on the standard error and in a message box that does not hold up the start.
void reportMissingFonts();

} // namespace DesktopStart
