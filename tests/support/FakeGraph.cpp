#include "support/FakeGraph.h"
