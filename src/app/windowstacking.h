#pragma once

class QWidget;

// Keeps a shown tool window above every other window of the program, whichever of them the user
// raises, a full-screen one included: on X11 it becomes transient for the program's window group
// (WM_TRANSIENT_FOR the root window), which window managers stack above the whole group. Elsewhere
// it does nothing.
void keepAboveTheProgram(QWidget& window);
