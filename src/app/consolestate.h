#pragma once

#include "protocol/statemessage.h"

class DataIo;
class Program;
class frmCtl;

// What the console adds to its board's display in NAME/state: the running route and the switches.
StateExtras consoleExtras(const DataIo& data, const frmCtl& panel);
// The state the console would publish now.
StateMessage consoleState(Program& program);
