#!/usr/bin/python3
"""Loopback FTP server for the download tests.

  ftp-server.py cert DIR            writes a throw-away key and certificate for 127.0.0.1 into DIR
  ftp-server.py serve ROOT USER PASSWORD PORT_FILE [CERT_DIR]
                                    serves ROOT read-only to USER on a free 127.0.0.1 port, with
                                    explicit TLS required when CERT_DIR is given, and writes the
                                    port to PORT_FILE once it listens
"""
import datetime
import ipaddress
import os
import sys


def make_cert(folder):
    from cryptography import x509
    from cryptography.hazmat.primitives import hashes, serialization
    from cryptography.hazmat.primitives.asymmetric import ec
    from cryptography.x509.oid import NameOID

    key = ec.generate_private_key(ec.SECP256R1())
    name = x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, "127.0.0.1")])
    now = datetime.datetime.utcnow()
    cert = (x509.CertificateBuilder()
            .subject_name(name).issuer_name(name).public_key(key.public_key())
            .serial_number(x509.random_serial_number())
            .not_valid_before(now - datetime.timedelta(minutes=5))
            .not_valid_after(now + datetime.timedelta(days=1))
            .add_extension(x509.SubjectAlternativeName([x509.IPAddress(ipaddress.ip_address("127.0.0.1"))]), False)
            .add_extension(x509.BasicConstraints(ca=True, path_length=None), True)
            .sign(key, hashes.SHA256()))
    with open(os.path.join(folder, "key.pem"), "wb") as f:
        f.write(key.private_bytes(serialization.Encoding.PEM, serialization.PrivateFormat.PKCS8,
                                  serialization.NoEncryption()))
    with open(os.path.join(folder, "cert.pem"), "wb") as f:
        f.write(cert.public_bytes(serialization.Encoding.PEM))


def serve(root, user, password, port_file, cert_dir=None):
    import logging
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.handlers import FTPHandler, TLS_DTPHandler, TLS_FTPHandler

    class EarlyHandshakeDTP(TLS_DTPHandler):
        # Clients may start the data connection's TLS handshake before the transfer command; the
        # stock handler would close such a connection as unexpected input.
        def readable(self):
            if self._ssl_accepting or self._ssl_want_read:
                return True
            return super().readable()
    from pyftpdlib.servers import FTPServer

    logging.basicConfig(level=logging.WARNING)
    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, root, perm="elr")
    if cert_dir:
        handler = TLS_FTPHandler
        handler.certfile = os.path.join(cert_dir, "cert.pem")
        handler.keyfile = os.path.join(cert_dir, "key.pem")
        handler.tls_control_required = True
        handler.tls_data_required = True
        handler.dtp_handler = EarlyHandshakeDTP
    else:
        handler = FTPHandler
    handler.authorizer = authorizer
    handler.masquerade_address = None
    handler.auth_failed_timeout = 0.1  # a refused login answers at once
    server = FTPServer(("127.0.0.1", 0), handler)
    tmp = port_file + ".tmp"
    with open(tmp, "w") as f:
        f.write(str(server.socket.getsockname()[1]))
    os.rename(tmp, port_file)
    server.serve_forever()


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "cert":
        make_cert(sys.argv[2])
    elif len(sys.argv) in (6, 7) and sys.argv[1] == "serve":
        serve(*sys.argv[2:])
    else:
        sys.exit(__doc__)
