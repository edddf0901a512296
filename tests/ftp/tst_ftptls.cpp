/*
 * Checks FtpTls::failureReason, which turns a libcurl result code and the text of libcurl's error
 * buffer into the message shown to the user. The data function builds rows of code, buffer text
 * and expected message, and the test function fetches each row and compares. The rows cover
 * certificate problems in both OpenSSL spellings, host name mismatches, and a verification failure
 * reported during the handshake. They also cover two fallbacks: the library's own words, trimmed,
 * and curl_easy_strerror's name of the code when the buffer is empty.
 */
#include "ftp/ftptls.h"

#include <QTest>

#include <curl/curl.h>

// The words for a failed TLS connection, from libcurl's result and its error buffer (as
// libcurl 7.88 with OpenSSL 3 and 1.1 write it).
class TestFtpTls : public QObject
{
    Q_OBJECT

private slots:
    void failureReason_data();
    void failureReason();
};

void TestFtpTls::failureReason_data()
{
    // The code column is int rather than CURLcode, so rows that stream an enum constant wrap it in
    // int(...): QTest needs the streamed type to match the column type exactly.
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    const int verify = CURLE_PEER_FAILED_VERIFICATION;
    // The %1 slot takes the specific cause, so the self-signed, unknown-issuer and
    // missing-intermediate rows share one frame and differ only in the words in parentheses.
    const QString untrusted = "certifikát serveru není důvěryhodný (%1)";
    const QString otherName = "certifikát serveru je vydán pro jiné jméno serveru";
    QTest::newRow("self-signed") << verify << "SSL certificate problem: self-signed certificate"
                                 << untrusted.arg("podepsaný sám sebou");
    // OpenSSL 1.1 writes "self signed" without the hyphen, and both spellings must give the same
    // message.
    QTest::newRow("self signed, OpenSSL 1.1")
        << verify << "SSL certificate problem: self signed certificate"
        << untrusted.arg("podepsaný sám sebou");
    QTest::newRow("self-signed in the chain")
        << verify << "SSL certificate problem: self-signed certificate in certificate chain"
        << untrusted.arg("řetěz certifikátů končí neznámým certifikátem podepsaným sám sebou");
    QTest::newRow("unknown issuer")
        << verify << "SSL certificate problem: unable to get local issuer certificate"
        << untrusted.arg("neznámý vydavatel");
    QTest::newRow("intermediate missing")
        << verify << "SSL certificate problem: unable to verify the first certificate"
        << untrusted.arg("chybí certifikát vydavatele");
    QTest::newRow("expired") << verify << "SSL certificate problem: certificate has expired"
                             << "platnost certifikátu serveru vypršela";
    QTest::newRow("not yet valid")
        << verify << "SSL certificate problem: certificate is not yet valid"
        << "certifikát serveru ještě není platný";
    QTest::newRow("revoked") << verify << "SSL certificate problem: certificate revoked"
                             << "certifikát serveru byl odvolán";
    QTest::newRow("weak key") << verify << "SSL certificate problem: EE certificate key too weak"
                              << "klíč certifikátu serveru je příliš slabý";
    // Both host-name wordings, with and without the subject's name, give the same otherName
    // message.
    QTest::newRow("host name, alternative names")
        << verify
        << "SSL: no alternative certificate subject name matches target host name "
           "'ftp.example.cz'"
        << otherName;
    QTest::newRow("host name, subject")
        << verify
        << "SSL: certificate subject name 'www.example.cz' does not match target host name "
           "'ftp.example.cz'"
        << otherName;
    // Here the code is a connect error, and the cause appears only in parentheses after
    // "certificate verify failed". The expected text equals the "expired" row, so the words in
    // parentheses decide the message, not the code.
    QTest::newRow("verification during the handshake")
        << int(CURLE_SSL_CONNECT_ERROR)
        << "OpenSSL/3.0.17: error:0A000086:SSL routines::certificate verify failed "
           "(certificate has expired)"
        << "platnost certifikátu serveru vypršela";
    QTest::newRow("certificate file unreadable")
        << int(CURLE_SSL_CACERT_BADFILE) << "error setting certificate file: /tmp/gone.pem"
        << "soubor s důvěryhodnými certifikáty nelze přečíst";
    // With an empty buffer the code alone chooses the message.
    QTest::newRow("server without TLS") << int(CURLE_USE_SSL_FAILED) << ""
                                        << "server nepřijal šifrované spojení (TLS)";
    // Text that is not recognised is passed on as the message, with its leading spaces and
    // trailing newline stripped.
    QTest::newRow("unknown problem: the library's words")
        << int(CURLE_SSL_CONNECT_ERROR)
        << "  OpenSSL/3.0.17: error:0A00010B:SSL routines::wrong version number\n"
        << "OpenSSL/3.0.17: error:0A00010B:SSL routines::wrong version number";
    // The expected value is computed at run time, so the row follows whatever wording the linked
    // libcurl gives for the code.
    QTest::newRow("no words: curl's name of the result")
        << int(CURLE_SSL_CIPHER) << "" << QString::fromUtf8(curl_easy_strerror(CURLE_SSL_CIPHER));
}

void TestFtpTls::failureReason()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(FtpTls::failureReason(code, text), expected);
}

QTEST_GUILESS_MAIN(TestFtpTls)
#include "tst_ftptls.moc"
