#include "vehicles/stock/stock_model.h"

StockBody Stock006Body() { return {}; }
