// The setup dialog's template (resources/windows/kelvara.rc) and its controls. Start and Exit are
// the system's OK and Cancel, so that Enter starts and Esc and the close box exit.
#pragma once

#define QLN_SETUP_DIALOG 101
#define QLN_SETUP_START 1 /* IDOK */
#define QLN_SETUP_EXIT 2  /* IDCANCEL */
#define QLN_SETUP_D3D_DEVICE 1001
#define QLN_SETUP_SOUND_DEVICE 1002
#define QLN_SETUP_AUTO_DETECT_D3D 1003
#define QLN_SETUP_AUTO_DETECT_SOUND 1004
#define QLN_SETUP_NO_SOUND 1005
#define QLN_SETUP_WINDOW_MODE 1006
#define QLN_SETUP_LOG_FILE 1007
#define QLN_SETUP_INFORMATION 1008
