#pragma once
// The level editor's default handler: made with the page's initialise and deleted with its
// uninitialise. The player gives it nothing to do.
class CDefaultHandler {
public:
    virtual ~CDefaultHandler() = default;
};
