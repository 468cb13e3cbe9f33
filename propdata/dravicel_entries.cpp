// C entries of the Property data library.
