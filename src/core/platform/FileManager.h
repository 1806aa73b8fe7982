#pragma once

class QString;

// Shows a file in the desktop's file manager, selected in its folder.
class FileManager {
public:
    virtual ~FileManager() = default;
    // Returns at once; the file manager opens when it answers.
    virtual void showItem(const QString& path) = 0;
};
