#include "support/database/TestServer.h"
