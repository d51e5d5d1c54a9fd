#pragma once

// The standard look of the framework's controls, drawn on a drawing context in the platform's
// 3-D style. Every operation leaves the context's pen, brush, text colour and ink mode as it
// found them.

#include "framework/graphics/UControlLookButtons.h"
#include "framework/graphics/UControlLookCheckBoxes.h"
#include "framework/graphics/UControlLookIconButtons.h"
#include "framework/graphics/UControlLookIconDrawing.h"
#include "framework/graphics/UControlLookIcons.h"
#include "framework/graphics/UControlLookPanels.h"
#include "framework/graphics/UControlLookPopups.h"
#include "framework/graphics/UControlLookScrollBarLayout.h"
#include "framework/graphics/UControlLookScrollBars.h"
