#pragma once

#include "print/Canvas.h"
