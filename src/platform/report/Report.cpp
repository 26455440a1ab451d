#include "platform/report/Report.h"
