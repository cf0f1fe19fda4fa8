/*
 * Builds a small certificate chain in memory with OpenSSL and writes the authority's certificate
 * to a PEM file. The constructor makes the self-signed authority first, since the server
 * certificate takes its issuer name, key identifier and signature from it. The helpers report
 * failures by throwing, and the constructor then calls Release, which the destructor shares, to
 * free the OpenSSL objects and remove the folder.
 */
#include "Platform/Backend/LocalCertificateAuthority.h"

#include "Platform/Runtime/Exceptions.h"

#include <openssl/bn.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

namespace Platform::Backend {

namespace {

// Counted from now, while the start is set an hour back, so a certificate spans 73 hours in all.
constexpr long ValiditySeconds = 3L * 24 * 60 * 60;
// Clock skew between the certificate's start and a client's clock.
constexpr long BackdateSeconds = 60L * 60;

[[noreturn]] void Fail(const char* what) {
    throw InvalidOperationException(std::string("The local certificate authority could not ") + what + ".");
}

// A failed file-system call, with the system's reason ("No space left on device").
[[noreturn]] void FailOnDisk(const char* what, int error) {
    std::string message = std::string("The local certificate authority could not ") + what;
    if (error != 0) {
        message += " (" + std::system_category().message(error) + ")";
    }
    throw InvalidOperationException(message + ".");
}

EVP_PKEY* NewKey() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    if (!key) {
        Fail("make a key");
    }
    return key;
}

// Writes 16 random bytes straight into the certificate's own serial field. Clearing the top bit
// turns a first byte of 0xFF into 0x7F, which leaves 127 random bits.
void SetSerial(X509* cert) {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        Fail("draw a serial number");
    }
    bytes[0] &= 0x7F; // serials are positive
    std::unique_ptr<BIGNUM, decltype(&BN_free)> serial(BN_bin2bn(bytes, sizeof bytes, nullptr), &BN_free);
    if (!serial || !BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(cert))) {
        Fail("set a serial number");
    }
}

void SetName(X509_NAME* name, const char* commonName) {
    if (X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("ZiB local backend"), -1, -1,
                                   0) != 1 ||
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0) != 1) {
        Fail("name a certificate");
    }
}

// The context lets OpenSSL work out values that depend on the certificates, such as "hash" from
// the subject's public key or "keyid" from the issuer. The subject's key must therefore be set
// before this is called.
void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_nconf_nid(nullptr, &context, nid, value);
    if (!extension) {
        Fail("build a certificate extension");
    }
    int added = X509_add_ext(cert, extension, -1);
    // X509_add_ext stores a copy, so this one is freed whether or not the adding worked.
    X509_EXTENSION_free(extension);
    if (added != 1) {
        Fail("add a certificate extension");
    }
}

// Returns an unsigned certificate that the caller owns; a null issuer makes it name itself as
// issuer. Extensions come next and Sign last, because the signature covers them.
X509* NewCertificate(EVP_PKEY* subjectKey, const char* commonName, X509* issuer) {
    X509* cert = X509_new();
    if (!cert) {
        Fail("make a certificate");
    }
    // Frees the certificate if a later step throws; release() at the end hands it over.
    std::unique_ptr<X509, decltype(&X509_free)> owned(cert, &X509_free);
    // The field counts from zero, so 2 means X.509 version 3, the version that has extensions.
    if (X509_set_version(cert, 2) != 1) {
        Fail("set a certificate version");
    }
    SetSerial(cert);
    if (!X509_gmtime_adj(X509_getm_notBefore(cert), -BackdateSeconds) ||
        !X509_gmtime_adj(X509_getm_notAfter(cert), ValiditySeconds)) {
        Fail("set a validity period");
    }
    SetName(X509_get_subject_name(cert), commonName);
    if (X509_set_issuer_name(cert, X509_get_subject_name(issuer ? issuer : cert)) != 1 ||
        X509_set_pubkey(cert, subjectKey) != 1) {
        Fail("set a certificate's issuer and key");
    }
    return owned.release();
}

void Sign(X509* cert, EVP_PKEY* issuerKey) {
    if (X509_sign(cert, issuerKey, EVP_sha256()) <= 0) {
        Fail("sign a certificate");
    }
}

} // namespace

LocalCertificateAuthority::LocalCertificateAuthority(std::string parentFolder) {
    try {
        _caKey = NewKey();
        _caCert = NewCertificate(_caKey, "ZiB local backend CA", nullptr);
        // With pathlen:0 the authority can sign end certificates but no further authorities below
        // it.
        AddExtension(_caCert, _caCert, NID_basic_constraints, "critical,CA:TRUE,pathlen:0");
        AddExtension(_caCert, _caCert, NID_key_usage, "critical,keyCertSign,cRLSign");
        // Must come before the server certificate is built: its "keyid:always" extension copies
        // this identifier and fails without it.
        AddExtension(_caCert, _caCert, NID_subject_key_identifier, "hash");
        Sign(_caCert, _caKey);

        _serverKey = NewKey();
        _serverCert = NewCertificate(_serverKey, "127.0.0.1", _caCert);
        AddExtension(_serverCert, _caCert, NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(_serverCert, _caCert, NID_key_usage, "critical,digitalSignature,keyEncipherment");
        AddExtension(_serverCert, _caCert, NID_ext_key_usage, "serverAuth");
        // Clients match the address they connect to against these entries, so a new host name or
        // address for the server has to be added here.
        AddExtension(_serverCert, _caCert, NID_subject_alt_name, "IP:127.0.0.1,IP:::1,DNS:localhost");
        AddExtension(_serverCert, _caCert, NID_authority_key_identifier, "keyid:always");
        Sign(_serverCert, _caKey);

        std::filesystem::path base = parentFolder;
        if (base.empty()) {
            std::error_code error;
            base = std::filesystem::temp_directory_path(error);
            if (error) {
                base = "/tmp";
            }
        }
        std::string pattern = (base / "zib-backend-XXXXXX").string();
        // mkdtemp replaces the six X characters in place and creates the folder for this user
        // only, so `pattern` holds the real path afterwards.
        if (!mkdtemp(pattern.data())) {
            FailOnDisk("make its folder", errno);
        }
        // Set only once the folder exists, because Release deletes whatever _folder names.
        _folder = pattern;
        _caPath = _folder + "/ca.pem";
        // The x flag makes opening fail if the file already exists, instead of overwriting it.
        FILE* file = std::fopen(_caPath.c_str(), "wx");
        if (!file) {
            FailOnDisk("write its certificate", errno);
        }
        // Cleared so that a failure inside OpenSSL that sets no errno is not reported with a stale
        // reason; FailOnDisk leaves the reason out for 0.
        errno = 0;
        bool written = PEM_write_X509(file, _caCert) == 1;
        // A full disk often shows only when the buffered bytes are flushed.
        written = std::fclose(file) == 0 && written;
        if (!written) {
            FailOnDisk("write its certificate", errno);
        }
    } catch (...) {
        // The destructor does not run when a constructor throws, so whatever was made so far is
        // released here.
        Release();
        throw;
    }
}

LocalCertificateAuthority::~LocalCertificateAuthority() {
    Release();
}

// Works on a partly built object, as the OpenSSL free functions accept null. Clearing the pointers
// and _folder makes a second call harmless, and a failed folder removal is ignored.
void LocalCertificateAuthority::Release() noexcept {
    X509_free(_serverCert);
    EVP_PKEY_free(_serverKey);
    X509_free(_caCert);
    EVP_PKEY_free(_caKey);
    _serverCert = nullptr;
    _serverKey = nullptr;
    _caCert = nullptr;
    _caKey = nullptr;
    if (!_folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
        _folder.clear();
    }
}

} // namespace Platform::Backend
