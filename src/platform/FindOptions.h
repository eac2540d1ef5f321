#pragma once
// Option flags of the find and replace dialogs. Kept apart from the dialogs
// so that window-free code can read them without pulling in widgets.

enum TFindOption : unsigned {
    frDown = 0x1,        // always set: the search runs forward only
    frWholeWord = 0x2,
    frMatchCase = 0x4,
    frFindNext = 0x8,    // the last press was Find Next
    frReplace = 0x10,    // the last press was Replace
    frReplaceAll = 0x20, // the last press was Replace All
    frHideUpDown = 0x40, // the direction choice is not offered
    frWrapAround = 0x80, // Find next and Find previous go on from the other end
};
