#include "vehicles/stock/stock_model.h"

StockBody Stock004Body() { return {}; }
