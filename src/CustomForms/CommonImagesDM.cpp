#include "CustomForms/CommonImagesDM.h"

const TImageList* TCommonImagesDM::ImageList()
{
    // Never destroyed: an icon must not outlive the application object that loaded its engine.
    static const auto* images = new TImageList{
        {ciDelete, "edit-delete"},
        {ciSelectPressed, "edit-find"},
        {ciEdit, "document-edit"},
        {ciRun, "media-playback-start"},
        {ciAdd, "list-add"},
        {ciSelect, "arrow-down"},
        {ciUp, "go-up"},
        {ciDown, "go-down"},
        {ciView, "document-preview"},
        {ciCancel, "dialog-cancel"},
    };
    return images;
}
