#pragma once

#include <QString>

/// Why a TLS connection failed, in words a user can act on.
namespace FtpTls {

/// The reason for libcurl's result `curlCode` of a failed TLS connection, with
/// `libraryText` what libcurl left in its error buffer (the TLS library's own words, as
/// "SSL certificate problem: self-signed certificate"). The known problems of the server's
/// certificate read in Czech; anything else in the library's words.
QString failureReason(int curlCode, const QString &libraryText);

} // namespace FtpTls
