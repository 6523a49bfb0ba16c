// The application of the front end: see app/README.md.
