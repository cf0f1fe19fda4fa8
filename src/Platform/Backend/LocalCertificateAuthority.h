#pragma once

#include <string>

// OpenSSL's types, declared here so the header stays free of OpenSSL.
struct x509_st;
struct evp_pkey_st;

namespace Platform::Backend {

// A throwaway certificate authority and a server certificate it signed for 127.0.0.1, ::1 and localhost,
// made in memory at construction (P-256 keys, valid for a few days). Only the authority's certificate is
// written out, into a fresh private folder inside `parentFolder` (empty: the system's temp folder), for
// clients to trust; the keys never touch the disk. The folder is removed on destruction. Throws
// InvalidOperationException when OpenSSL fails or the certificate cannot be written.
class LocalCertificateAuthority {
public:
    explicit LocalCertificateAuthority(std::string parentFolder = {});
    LocalCertificateAuthority(const LocalCertificateAuthority&) = delete;
    LocalCertificateAuthority& operator=(const LocalCertificateAuthority&) = delete;
    ~LocalCertificateAuthority();

    // The PEM file with the authority's certificate.
    const std::string& CaBundlePath() const noexcept { return _caPath; }
    // The server's certificate and key, owned here (a TLS context takes its own references).
    x509_st* ServerCertificate() const noexcept { return _serverCert; }
    evp_pkey_st* ServerKey() const noexcept { return _serverKey; }

private:
    void Release() noexcept;

    evp_pkey_st* _caKey = nullptr;
    x509_st* _caCert = nullptr;
    evp_pkey_st* _serverKey = nullptr;
    x509_st* _serverCert = nullptr;
    std::string _folder;
    std::string _caPath;
};

} // namespace Platform::Backend
