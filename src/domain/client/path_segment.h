#pragma once

#include <QString>

// A server-given id as one segment of a request path: percent-encoded, so "/", "?" or "#" stay
// inside it. An id that would still change the path ("", "." or "..", which address the
// collection or its parent once the path is normalised) throws ApiFailure with `failureMessage`,
// the operation's own text: such a request is never sent.
QString pathSegment(const QString &id, const QString &failureMessage);
