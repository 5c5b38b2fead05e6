#pragma once
#include "platform/text/datetime.h"
#include "platform/text/encoding.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"
