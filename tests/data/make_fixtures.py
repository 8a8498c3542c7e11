#!/usr/bin/env python3
"""Writes the small record files the command-line tests dump, straight from the byte layouts.

Run it in this folder; the files are checked in, so this is needed only to change them.
"""
import struct


def pstring(room, data, length=None):
    """string[room]: length byte, then the room; length may lie (larger than the room)."""
    if isinstance(data, str):
        data = data.encode("utf-8")
    n = len(data) if length is None else length
    return bytes([n]) + data[:room].ljust(room, b"\0")


def put(rec, offset, data):
    rec[offset:offset + len(data)] = data


def dssp_taxpayer():
    r = bytearray(744)
    r[0] = 1
    put(r, 4, pstring(15, "012345678901000"))
    put(r, 20, pstring(25, "Surabaya"))
    put(r, 225, pstring(75, "CV Maju Jaya"))
    put(r, 301, pstring(75, "Jl. Pahlawan 1"))
    put(r, 377, pstring(75, "Jl. Objek 2"))
    put(r, 453, pstring(75, "Kel. Ketabang"))
    put(r, 529, pstring(75, "Kec. Genteng"))
    put(r, 605, pstring(30, "Budi"))
    put(r, 636, pstring(18, "351234567890123456"))
    return r


def dssp_payment(nomor, tahun, bulan, nilai, uraian1, junk=b""):
    r = bytearray(744)
    if junk:
        put(r, 0, junk)
    r[0] = 3
    put(r, 2, struct.pack("<H", nomor))
    put(r, 46, pstring(25, "5 Maret 2026"))
    put(r, 72, uraian1)
    put(r, 123, pstring(50, "baris dua"))
    put(r, 174, pstring(50, ""))
    put(r, 605, pstring(30, "Budi"))
    put(r, 655, pstring(6, "411128"))
    put(r, 662, pstring(3, "420"))
    put(r, 666, bytes(bulan))
    put(r, 680, struct.pack("<i", tahun))
    put(r, 684, pstring(15, "KET-01"))
    put(r, 704, struct.pack("<d", nilai))
    return r


def dssp_signer(name):
    r = bytearray(744)
    r[0] = 4
    put(r, 712, pstring(30, name))
    return r


def write_dssp():
    march = [0, 0, 1] + [0] * 9
    jan_mar = [1, 0, 1] + [0] * 9
    freed = dssp_payment(5, 2025, march, 750000, pstring(50, "dihapus"))
    freed[0] = 0
    unknown = bytearray(b"\x02" + bytes(range(1, 256)) * 2 + bytes(743 - 510))
    records = [
        dssp_taxpayer(),
        dssp_payment(7, 2026, march, 1500000, pstring(50, "PPh Final PP46")),
        dssp_signer("Budi"),
        freed,
        unknown,
        # Invalid UTF-8 and a length byte larger than the room of Uraian1, and a fractional amount.
        dssp_payment(8, 2026, jan_mar, 0.5, pstring(50, b"ok\xff" + b"x" * 47, length=200)),
        dssp_signer("Sri Wahyuni"),
    ]
    with open("contoh.dssp", "wb") as f:
        for r in records:
            assert len(r) == 744
            f.write(r)
        f.write(b"\x03" * 100)  # an incomplete record


def write_dsj():
    def entry(tipe, waktu, name):
        r = bytearray(272)
        r[0] = tipe
        put(r, 8, struct.pack("<d", waktu))
        put(r, 16, pstring(250, name))
        return r

    with open("sejarah.dsj", "wb") as f:
        f.write(entry(3, 46086.5, "/home/budi/maju.dssp"))
        f.write(entry(0, 46000.25, "/home/budi/lama.dssp"))


def write_kset():
    def code(tipe, akun, jenis, u1="", u2="", u3=""):
        r = bytearray(165)
        r[0] = tipe
        put(r, 1, pstring(50, u1))
        put(r, 52, pstring(50, u2))
        put(r, 103, pstring(50, u3))
        put(r, 154, pstring(6, akun))
        put(r, 161, pstring(3, jenis))
        return r

    with open("Setor.kset", "wb") as f:
        f.write(code(3, "411128", "420", "PPh Final PP46", "Peredaran bruto", "UMKM"))
        f.write(code(9, "", "3"))
        f.write(code(0, "411211", "100", "dihapus"))


if __name__ == "__main__":
    write_dssp()
    write_dsj()
    write_kset()
