#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// What the HTTP client reports for a failed exchange.
struct DioError {
    struct Response {
        int statusCode = 0;
        QByteArray body;
    };

    QByteArray method;
    QString path; // relative to the base URL, e.g. "unit"
    std::optional<Response> response;
    QString errorText;      // the transport's own description, for diagnostics
    bool cancelled = false; // ended by the user's "Batal": nothing to tell
    bool tooLarge = false;  // the answer passed HttpClient::maximumBodyBytes and was not read
};
