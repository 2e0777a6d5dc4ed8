#pragma once

#include "Error.h"
#include "HostingAPIPaging.h"

// What one request of a hosting-API client answered: the decoded result, or the error in the
// client's own domain (codes 1 to 3 of its own, else the HTTP status).
template <class Result> struct HostingAPIResponse {
    int statusCode = 0;
    ErrorPtr error;
    Result result{};
    HostingAPIPaging paging;

    bool hasError() const { return error != nullptr; }
};
