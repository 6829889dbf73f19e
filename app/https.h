#pragma once
#include "modal.h"

// One synchronous HTTPS GET over libcurl: https only, certificates checked,
// short time-outs and a capped body. Any failure gives ok == false.
HttpResponse httpsGet(const QString& url, long connectTimeoutSeconds = 4, long totalTimeoutSeconds = 10,
                      qsizetype maxBody = 64 * 1024);
