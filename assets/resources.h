// Numbers of the executable's resources, shared by assets/vistrel.rc and the code that reads them.
// Plain macros, since the resource compiler reads this file too.
#pragma once

#define VISTREL_FILE_ICON 129
#define VISTREL_CARD_JPG 201
#define VISTREL_OVERLAY_PNG 202
#define VISTREL_DIALOG_JPG 203
#define VISTREL_WINDOW_ICO 204
