/*
 * Turns libcurl's result and error-buffer text for a failed TLS connection into a reason a user
 * can act on. failureReason() lowercases the trimmed text and takes the first kProblems entry
 * whose words appear in it, handing back that entry's Czech reason through the translator. When no
 * entry matches, two curl codes get reasons of their own. After that comes the library's own text,
 * and last curl's generic description of the code.
 */
#include "ftp/ftptls.h"

#include <QCoreApplication>

#include <curl/curl.h>

namespace FtpTls {

namespace {

// One known certificate problem: the words to look for in the library's text, and the reason shown
// when they appear.
struct Problem
{
    const char *words; ///< as OpenSSL or curl write them, lower case
    // Marked for translation in the "FtpTls" context but kept as the Czech source text;
    // translate() looks it up only when it is returned.
    const char *reason;
};

// OpenSSL's verification results (X509_verify_cert_error_string) and curl's own name check.
// A longer text comes before the shorter one it contains. OpenSSL 1.1 wrote "self signed"
// without the hyphen.
constexpr Problem kProblems[] = {
    {"self-signed certificate in certificate chain",
     QT_TRANSLATE_NOOP("FtpTls", "certifikát serveru není důvěryhodný (řetěz certifikátů "
                                 "končí neznámým certifikátem podepsaným sám sebou)")},
    {"self signed certificate in certificate chain",
     QT_TRANSLATE_NOOP("FtpTls", "certifikát serveru není důvěryhodný (řetěz certifikátů "
                                 "končí neznámým certifikátem podepsaným sám sebou)")},
    {"self-signed certificate",
     QT_TRANSLATE_NOOP("FtpTls", "certifikát serveru není důvěryhodný (podepsaný sám sebou)")},
    {"self signed certificate",
     QT_TRANSLATE_NOOP("FtpTls", "certifikát serveru není důvěryhodný (podepsaný sám sebou)")},
    {"unable to get local issuer certificate",
     QT_TRANSLATE_NOOP("FtpTls", "certifikát serveru není důvěryhodný (neznámý vydavatel)")},
    {"unable to get issuer certificate",
     QT_TRANSLATE_NOOP("FtpTls", "certifikát serveru není důvěryhodný (neznámý vydavatel)")},
    {"unable to verify the first certificate",
     QT_TRANSLATE_NOOP("FtpTls",
                       "certifikát serveru není důvěryhodný (chybí certifikát vydavatele)")},
    {"certificate has expired",
     QT_TRANSLATE_NOOP("FtpTls", "platnost certifikátu serveru vypršela")},
    {"certificate is not yet valid",
     QT_TRANSLATE_NOOP("FtpTls", "certifikát serveru ještě není platný")},
    {"certificate revoked", QT_TRANSLATE_NOOP("FtpTls", "certifikát serveru byl odvolán")},
    {"certificate signature failure",
     QT_TRANSLATE_NOOP("FtpTls", "podpis certifikátu serveru nesouhlasí")},
    {"key too weak", QT_TRANSLATE_NOOP("FtpTls", "klíč certifikátu serveru je příliš slabý")},
    {"md too weak",
     QT_TRANSLATE_NOOP("FtpTls", "certifikát serveru je podepsán příliš slabým algoritmem")},
    {"no alternative certificate subject name matches",
     QT_TRANSLATE_NOOP("FtpTls", "certifikát serveru je vydán pro jiné jméno serveru")},
    {"does not match target host name",
     QT_TRANSLATE_NOOP("FtpTls", "certifikát serveru je vydán pro jiné jméno serveru")},
    {"hostname mismatch",
     QT_TRANSLATE_NOOP("FtpTls", "certifikát serveru je vydán pro jiné jméno serveru")},
    {"ip address mismatch",
     QT_TRANSLATE_NOOP("FtpTls", "certifikát serveru je vydán pro jiné jméno serveru")},
};

// Looks the reason up in the same "FtpTls" context it was marked in, so a loaded translation
// replaces the Czech; without one, the Czech text comes back as it is.
QString translate(const char *reason)
{
    return QCoreApplication::translate("FtpTls", reason);
}

} // namespace

QString failureReason(int curlCode, const QString &libraryText)
{
    const QString text = libraryText.trimmed();
    const QString lower = text.toLower();
    // The table is lower case and the text is lowered, so case never matters. The first match
    // wins: "SSL certificate problem: self-signed certificate in certificate chain" meets the
    // chain entry before the shorter "self-signed certificate" it contains.
    for (const Problem &problem : kProblems) {
        if (lower.contains(QLatin1StringView(problem.words)))
            return translate(problem.reason);
    }
    // The curl code is looked at only when the text named no certificate problem.
    switch (curlCode) {
    case CURLE_USE_SSL_FAILED:
        return translate(QT_TRANSLATE_NOOP("FtpTls", "server nepřijal šifrované spojení (TLS)"));
    case CURLE_SSL_CACERT_BADFILE:
        return translate(
            QT_TRANSLATE_NOOP("FtpTls", "soubor s důvěryhodnými certifikáty nelze přečíst"));
    default:
        break;
    }
    // Unknown problems keep the library's words, trimmed.
    if (!text.isEmpty())
        return text;
    // With an empty error buffer, curl's generic description of the code is all there is to show.
    return QString::fromUtf8(curl_easy_strerror(CURLcode(curlCode)));
}

} // namespace FtpTls
