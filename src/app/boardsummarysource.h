#pragma once

#include "mirror/boardstatesummary.h"

struct DataIo;
class Form1;
class frmCtl;

// The console's running state for NAME/state: the route core's row, the console's switches and what
// the board shows of them, on its page (from 1).
BoardStateSummary captureSummary(const DataIo& data, const frmCtl& panel, const Form1& board, int page);
