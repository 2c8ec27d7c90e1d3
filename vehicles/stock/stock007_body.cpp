#include "vehicles/stock/stock_model.h"

StockBody Stock007Body() { return {}; }
