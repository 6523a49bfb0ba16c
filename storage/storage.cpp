// The design-file storage: see storage/README.md.
