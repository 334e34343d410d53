"""The unattended road behind ./run: test_make_job.py MODULE_FOLDER."""
import os
import subprocess
import sys
import tempfile
import unittest
import zipfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
MODULE = sys.argv.pop()


class MakeJob(unittest.TestCase):
    def setUp(self):
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.project = self.folder / "out.kest"
        subprocess.run([ROOT / "tools/new-profile", self.folder / "profile", MODULE], check=True)

    def make_job(self, drawing):
        return subprocess.run([ROOT / "examples/make-job", self.folder / "profile", MODULE, drawing, self.project],
                              env={**os.environ, "DISPLAY": "", "HOME": str(self.folder)},
                              capture_output=True, text=True)

    def test_the_sample_is_cut_with_its_kerf(self):
        result = self.make_job(ROOT / "examples/bracket.dxf")
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        job = zipfile.ZipFile(self.project).read("bracket.qvj").decode()
        radii = {line.split()[2] for line in job.splitlines() if line.endswith(" R")}
        # The catalogue's first kerf is 0.005 in: the 32 mm bore shrinks by it, and the 10 mm corners grow.
        self.assertLessEqual({f"{16 / 25.4 - 0.0025:.5f}", f"{10 / 25.4 + 0.0025:.5f}"}, radii)

    def test_a_drawing_with_nothing_to_cut_leaves_the_project_as_it_was(self):
        drawing = self.folder / "guide.dxf"
        drawing.write_text("0\nSECTION\n2\nENTITIES\n0\nCIRCLE\n8\nReference\n10\n2\n20\n2\n40\n1\n0\nENDSEC\n0\nEOF\n")
        self.project.write_text("earlier")
        result = self.make_job(drawing)
        self.assertEqual(result.returncode, 1)
        self.assertIn("No job was made.", result.stdout)
        self.assertEqual(self.project.read_text(), "earlier")


unittest.main()
