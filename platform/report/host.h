#pragma once
// Where prepared reports go: the Qt side installs a host with a modal preview and the printer; without
// one a report cannot be shown or printed and says so with an error, as with no printer installed.
#include <vector>

#include "platform/report/pages.h"

namespace report {

class Host {
public:
    virtual ~Host();
    // Shows the pages modally until the person closes the preview; true when they were printed from it.
    virtual bool Preview(const Document& document) = 0;
    virtual void Print(const Document& document) = 0;
};

// nullptr puts back the default host, which throws report::Error.
void SetHost(Host* host);
Host& GetHost();

// Keeps every document it is given; PrintFromPreview makes the preview answer as if its print button
// was pressed. For tests, where there is neither a screen nor a printer.
class RecordingHost : public Host {
public:
    bool Preview(const Document& document) override {
        Previews.push_back(document);
        if (PrintFromPreview) Printed.push_back(document);
        return PrintFromPreview;
    }
    void Print(const Document& document) override { Printed.push_back(document); }

    bool PrintFromPreview = false;
    std::vector<Document> Previews;
    std::vector<Document> Printed;
};

}  // namespace report
