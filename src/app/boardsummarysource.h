#pragma once

#include "core/routename.h"
#include "mirror/boardstatesummary.h"

struct DataIo;
class Form1;
class frmCtl;
class Program;

// The console's running state for NAME/state: the route core's row, the console's switches and what
// the board shows of them, on its page (from 1).
BoardStateSummary captureSummary(const DataIo& data, const frmCtl& panel, const Form1& board, int page,
                                 const RouteName& route = {});
// The same of a whole program.
BoardStateSummary captureSummary(Program& program);
