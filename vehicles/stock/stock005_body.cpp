#include "vehicles/stock/stock_model.h"

StockBody Stock005Body() { return {}; }
