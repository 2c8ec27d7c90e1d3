#include "vehicles/stock/stock_model.h"

StockBody Stock002Body() { return {}; }
