#pragma once

// The interaction layer, whole: the header through which its parts are found together.
// The program's own files include the parts they use, so that none depends on more of
// the layer than it needs.

#include "DemoMazes.h"
#include "ui/Commands.h"
#include "ui/KeyCommands.h"
#include "ui/Keys.h"
#include "ui/Layout.h"
#include "ui/Mouse.h"
#include "ui/Palette.h"
#include "ui/PanelText.h"
#include "ui/Settings.h"
#include "ui/SidePanel.h"
#include "ui/Text.h"
