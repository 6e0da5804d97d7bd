// resource.h: every resource id of Kestrova in one place. The dialogs, menus and bitmaps
// that come with the windows add their ids here and their resources as fragments of
// Kestrova.rc.
#pragma once

// Icons and the main frame's shared resources.
#define IDR_MAINFRAME 128

// Strings.
#define IDS_OLE_INIT_FAILED 100
#define IDS_APP_TITLE 57344 // the framework's application title
#define IDS_FOLDER_DOES_NOT_EXIST 59410
#define IDS_FORMAT_NOT_SUPPORTED 59437
#define IDS_MAKER_WEB_ADDRESS 59443
#define IDS_IMAGE_FILES_FILTER 60006
#define IDS_LOAD_IMAGE 60008
#define IDS_IMAGE_FILES_PATTERN 60009
#define IDS_NOTE_LIBRARY_PATTERN 60014
#define IDS_NOTE_LIBRARY_FILTER 60015
#define IDS_OPEN_NOTE_LIBRARY 60016
#define IDS_SAVE_NOTE_LIBRARY 60017
#define IDS_CANNOT_CREATE_RECORDER 60123
#define IDS_DEBUG_MODE_QUESTION 60219
#define IDS_CHOOSE_FOLDER 60227
#define IDS_REMOVE_SETTINGS_QUESTION 60253

// The screenshot sound, a "WAVE" resource.
#define IDR_WAVE_SNAPSHOT 269
