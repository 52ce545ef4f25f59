#pragma once

#include "core/routename.h"
#include "protocol/statemessage.h"

class DataIo;
class Program;
class frmCtl;

// What the console adds to its board's display in NAME/state: the running route and the switches.
StateExtras consoleExtras(const DataIo& data, const frmCtl& panel, const RouteName& route = {});
// The state the console would publish now (in program.cpp, which the console's parts come from).
StateMessage consoleState(Program& program);
