#include "tests/desktop/import/import_fixture.h"
